#pragma once
// The password screen: registers the password of the "MEMBER" login, changes
// it, or deletes it. Its mode (registration or change) is decided when it is
// loaded and shows only in the captions of its two labels.
#include "ui/screen.h"

#include <optional>

namespace db { class Connection; struct Record; }

namespace app {

class PasswordScreen : public ui::Screen {
public:
    explicit PasswordScreen(ui::Desktop& d);
    void onLoad() override;
    void onClick(const QString& control) override;
    void onDblClick(const QString& control) override;

private:
    void registerPassword();
    void changePassword();
    void offerDeletion();
    // Each operation opens the database for itself; an engine error is shown.
    bool open(db::Connection& conn);
    // The password record; nullopt when there is none or the read failed (shown).
    std::optional<db::Record> passwordRecord(db::Connection& conn);
    bool inChangeMode() const;
};

} // namespace app
