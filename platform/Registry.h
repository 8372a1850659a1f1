#pragma once

#include <QString>

#include "platform/ScopedOverride.h"

namespace platform {

// The registry's HKEY_LOCAL_MACHINE root, kept in one INI file of the user's config folder
// ("zelpa/hklm.ini"). A key path is written as the registry writes it, its parts separated by
// backslashes, a leading and a trailing one optional ("\Software\nubaro\jamkey\"); names are
// case-sensitive. Every value is a string.

// The string value `name` of `key`; "" when the file, the key or the value is missing, cannot be
// read or holds no string.
QString ReadRegString(const QString& key, const QString& name);
// Writes the string value `name` of `key`, creating the key when it is missing; nothing is written
// and nothing is reported when the file cannot be written.
void WriteRegString(const QString& key, const QString& name, const QString& value);
// Removes `key` with all its values and sub-keys; a failure is not reported.
void DeleteRegKey(const QString& key);

// Internet Explorer's toolbar buttons are shown on this desktop as entries of its application
// menu: while a sub-key of "\Software\Microsoft\Internet Explorer\Extensions\" that runs a program
// is registered ("Default Visible" reads "Yes"), a desktop entry named by its "ButtonText" starts
// its "Exec" and shows the PNG twin of its "Icon" (the same name ending in ".png"); when an
// installed launcher starts the same program, the entry stays out of the menu, which shows that
// launcher already. Every write or deletion under that key brings the entries up to date.

// The registry file and the folder of the desktop entries.
QString RegistryFilePath();
QString DesktopEntriesFolder();

// While it lives, the user's config and data folders are `root`/config and `root`/share, and the
// desktop's shared data folder (where installed launchers lie) `root`/system, so a test's
// registry and desktop entries lie in a temporary folder.
class TXdgFoldersScope : TScopedOverride<QString> {
  public:
    explicit TXdgFoldersScope(const QString& root);
};

}  // namespace platform
