#pragma once
// Which commands each role may use, in every window, as one table. The login applies it;
// actions that refuse a role look their own command up in it, so menu and action agree.
#include <QString>
#include <vector>

namespace Roles {

enum class Setting { Enabled, Shown, Entry };

struct Rule
{
    const char *window;  // objectName of the window ("FormMain")
    const char *control; // objectName of the control, action or menu
    Setting setting;
    // Per role: "1"/"0" for Enabled and Shown, the entry text for Entry.
    const char *kas;
    const char *adm;
    const char *man;
};

const std::vector<Rule> &Table();

// "KAS", "ADM" or "MAN".
bool IsKnown(const QString &role);
// The role of the user logged in now (empty when nobody is).
QString Current();
QString CurrentUser();

// Applies the table for the role; a window or control it names that does not exist is reported
// as an unresolved name. Any other role, or nobody logged in, turns every command off.
void Apply(const QString &role);

// True when the role is known and the table leaves the window's control on for it;
// a control the table does not name is open to every known role.
bool Permits(const QString &window, const QString &control, const QString &role);

// Permits for the current role; otherwise the refusal "Diperlukan pengaturan akses terbatas".
bool Check(const QString &window, const QString &control);

// The current role is "MAN" or "ADM"; otherwise the refusal "Hak akses terbatas untuk user
// terdaftar".
bool ManagerOrAdmin();

} // namespace Roles
