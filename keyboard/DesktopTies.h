#pragma once

class QAction;

namespace zelpa {

// The keyboard window's ties to the desktop, through the registry's HKEY_LOCAL_MACHINE root and
// the shell: Internet Explorer's toolbar button that starts the program, the program's path
// recorded for the uninstall preparation, and the local home page. Each function changes the menu
// entries it is given: IER1 ("IEへの登録(&R)") and U1 ("ｱﾝｲﾝｽﾄｰﾙの準備(&U)"). U1's Tag is its
// mode: 0 prepares the uninstall (deletes the path), 1 registers the path again.

// The Tag number of a menu entry, kept as its data: 0 until one is set.
int Tag(const QAction& entry);

// Whether the toolbar button is registered: its "Default Visible" reads exactly "Yes".
bool ToolbarButtonRegistered();

// IER1's click: removes the toolbar button when it is registered, else adds it for the running
// program; says so in a message and captions IER1 with what the next click does.
void ToggleToolbarButton(QAction& IER1);

// Records the running program's path (register) unless a path is recorded already, or deletes a
// recorded one (not register), and gives U1 the caption and Tag of its next mode.
void RegisterInstallPath(QAction& U1, bool doRegister);

// U1's click: by U1's Tag, registers the path again or prepares the uninstall, and says so.
void PrepareUninstall(QAction& U1);

// The home page "info.html" in the program folder, opened by the desktop.
void OpenHomePage();

// jamkey's start-up, once its settings are loaded: records the path, captions IER1 from the
// registry and, on the first run (no settings file was found), offers to add the toolbar button.
void StartJamkeyDesktopTies(QAction& IER1, QAction& U1, bool settingsFileFound);

}  // namespace zelpa
