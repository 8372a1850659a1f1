#pragma once

#include <QFile>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/ProgramFolder.h"
#include "support/TempFolder.h"

// A temporary program folder for one test, so settings and saved files never touch the real one.
// With `withPairTable` it holds a copy of the built EUC-KR pair table.
class TTestProgramFolder {
  public:
    explicit TTestProgramFolder(bool withPairTable = true) {
        if (withPairTable)
            std::filesystem::copy_file(ZELPA_BIN_DIR "/euc2uni.dll", FFolder / "euc2uni.dll");
        FScope.emplace(Path());
    }

    std::string Path() const { return FFolder.Path().string() + '/'; }
    QString File(const QString& name) const { return QString::fromStdString(Path()) + name; }
    std::filesystem::path operator/(const std::string& name) const { return FFolder / name; }

  private:
    TTempFolder FFolder;
    std::optional<platform::TProgramFolderScope> FScope;
};
