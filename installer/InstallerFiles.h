#pragma once
// Copying the package into the installation folder. Every path is handed to
// the file system as it is (no shell ever sees one), and a file is written
// beside its target and renamed over it only once it is complete, so a failed
// copy never leaves half a file where a good one was.

#include <QString>
#include <QStringList>

namespace InstallerFiles {

// The program and its companion files in the package, in this system's names.
inline constexpr const char* kProgram = "nolu";
inline constexpr const char* kJpegLibrary = "SaveJPG.so";
inline constexpr const char* kImagePlugin = "vizi.spi";
inline constexpr const char* kPaperFile = "default.kem";
inline constexpr const char* kNewPaperFile = "default.ke2";   // offered to nolu for merging
inline constexpr const char* kTemplateFile = "template.knw";
inline constexpr const char* kHelpFolder = "help";
QString SampleFolder();   // "サンプル"

// The folder "Nolu" in `currentFolder`; on this case-sensitive file system a
// folder of that name in any case will do. Empty when there is none.
QString FindPackageFolder(const QString& currentFolder);

// Copies one regular file, replacing `target`; on failure `target` is as
// it was and false is returned. The permissions of the source are kept.
bool CopyFileSafely(const QString& source, const QString& target);

// Copies the contents of `source` into `target` (made when missing), folders
// recursively. Symbolic links are not followed. Every path that could not be
// copied is appended to `failures`. Entries of `source` itself named in
// `skipNames` are left out.
void CopyFolder(const QString& source, const QString& target, QStringList* failures,
                const QStringList& skipNames = {});

// True when `folder` is `ancestor` or lies inside it.
bool IsSameOrInside(const QString& folder, const QString& ancestor);

// Writes `bytes` to `path` through a temporary file; false on failure.
bool WriteFileSafely(const QString& path, const QByteArray& bytes);

} // namespace InstallerFiles
