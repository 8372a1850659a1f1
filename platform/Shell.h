#pragma once

#include <QString>
#include <string>
#include <vector>

#include "platform/ScopedOverride.h"

namespace platform {

// Whether a link text may be handed to the desktop: only a web or mail address (http:, https:,
// mailto:, or a text starting with "www."). A link comes from a material or a pasted lesson code
// that anybody can write; a file path or a script must never be opened from one.
bool IsOpenableLink(const QString& link);

// Hands an openable link to the desktop's default handler ("open"), blanks encoded, and returns
// true; any other text is not opened and gives false. The desktop's answer is not examined.
bool OpenLink(const QString& link);

// Hands the shipped file `fileName` (in the data folder, e.g. "info.html") to the
// desktop's default handler as a local file. Whether it exists is not examined; the desktop's
// answer neither.
void OpenProgramFile(const std::string& fileName);

// While it lives, what is handed to the desktop is recorded instead of opened: the links and the
// program's files ("file:" URLs) as encoded URLs.
class TShellRecorder : TScopedOverride<TShellRecorder*> {
  public:
    TShellRecorder();

    std::vector<QString> opened;
};

}  // namespace platform
