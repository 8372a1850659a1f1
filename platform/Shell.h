#pragma once

#include <QString>
#include <string>
#include <vector>

#include "platform/ScopedOverride.h"

namespace platform {

// Whether a link text may be handed to the desktop: only a web or mail address (http:, https:,
// mailto:). A link comes from a material or a pasted lesson code that anybody can write; a file
// path or a script must never be opened from one.
bool IsOpenableLink(const QString& link);

// Hands an openable link to the desktop's default handler ("open"); any other text is ignored.
// The desktop's answer is not examined.
void OpenLink(const QString& link);

// Hands the program's own file `fileName` (in the program folder, e.g. "info.html") to the
// desktop's default handler as a local file. Whether it exists is not examined; the desktop's
// answer neither.
void OpenProgramFile(const std::string& fileName);

// While it lives, what is handed to the desktop is recorded instead of opened: the links as they
// were given, the program's files as "file:" URLs.
class TShellRecorder : TScopedOverride<TShellRecorder*> {
  public:
    TShellRecorder();

    std::vector<QString> opened;
};

}  // namespace platform
