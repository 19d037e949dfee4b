#pragma once
// Input checks of edit controls and the version information of executables.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// ---- Input checks ---------------------------------------------------------------------------

// Image indexes of the shared image list of the user interface.
inline constexpr qint32 ValidImageIndex = 364;
inline constexpr qint32 InvalidImageIndex = 420;

// The state image and hint of one check; the hint is empty unless the image is
// InvalidImageIndex.
struct TInputCheckResult {
  qint32 ImageIndex = -1;
  QString Hint;
};

// Empty text: no image. Otherwise 364 when the file exists, else 420 and 3692.
TInputCheckResult ValidateFileExists(const QString& text);
// Empty text: no image. Otherwise 364 when the folder exists, else 420 and 8212.
TInputCheckResult ValidateFolderExists(const QString& text);
// Empty text: no image. Otherwise 420 and 10105 when the file exists, else 364.
TInputCheckResult ValidateFileNotExists(const QString& text);
// 364 for any text, 420 and 10382 for an empty one.
TInputCheckResult ValidateNotEmpty(const QString& text);

// ---- Version information ----------------------------------------------------------------------

// The version information of an executable. This system's executables carry
// theirs in the build (one translation, German with code page 1252); other
// files have none.
class TVerInfo {
 public:
  explicit TVerInfo(const QString& fileName);

  bool HasVerInfo() const { return FHasVerInfo; }
  qint32 TranslationCount() const { return qint32(FTransTable.size()); }
  // Language id and code page as 8 upper-case hexadecimal digits; empty for an
  // index out of range.
  QString GetTranslation(qint32 index) const;
  // The string of that translation and name; empty when missing.
  QString GetString(const QString& translation, const QString& name) const;
  QString GetError() const { return FError; }

 private:
  struct TTranslation {
    quint16 Language;
    quint16 CodePage;
  };
  QList<TTranslation> FTransTable;
  bool FHasVerInfo = false;
  QString FError;
};

// The file version of the running program with "," replaced by "."; empty when
// there is none.
QString GetApplicationVersion();
