#pragma once
// A screen's grid written to a CSV file for the user.

#include "ui/screen.h"

namespace regist {

inline const QString kCsvWritten = QStringLiteral("CSVファイルに出力しました。");

// Asks for the file (suggested: the screen's caption and today's date, in the
// database's folder) and writes the grid as it shows, header row first. A
// cancelled dialog writes nothing and says nothing; a good write is told with
// the file's name, a failed one with its reason.
void writeGridCsv(ui::Screen& screen, const ui::Control& grid);

} // namespace regist
