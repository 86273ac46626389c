#pragma once

// The management-number rule of the score card and competition screens.

#include <QString>

#include <optional>

// The number typed to ask for the next free management number.
inline constexpr char kNextNumberRequest[] = "9999";

struct SeqResult {
    QString text; // the number field's new text
    bool lookUp;  // true: look `text` up as the key and set the mode
    bool exhausted = false;   // "9999" asked for a number past the last one, 9999
};

// Said when every management number up to 9999 is in use.
inline constexpr char kNumbersExhaustedMessage[] = "管理ＮＯが上限に達しました。";

// entry: the number field's text; greatestKey: the greatest management number
// in the screen's table, nullopt when the table is empty.
//  - "9999" becomes "1" on an empty table, else the greatest key read as a
//    whole number plus one; past 9999 there is no next number: exhausted, the
//    text is left as it is and not looked up.
//  - a text of digits is then padded: "0000" + text, last four characters
//    ("7" -> "0007", 10000 -> "0000"), and is to be looked up.
//  - any other text ("ab", "9e9", "1.5", an empty one) is left as it is and not
//    looked up.
SeqResult applySeqRule(const QString& entry, const std::optional<QString>& greatestKey);
