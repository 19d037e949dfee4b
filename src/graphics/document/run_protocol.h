#pragma once
// TPTO_Protokoll: the text protocol of one run (an export, a transfer, a check). Its
// user fills it line by line, then saves it to a file or hands it to the host's
// protocol viewer, and frees it. Line feeds inside a line become CR LF once per
// filling, on the first save or show.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class TPTO_Protokoll {
 public:
  TPTO_Protokoll() = default;

  void Add(const QString& AEntry);
  // The text of a numbered message in the user language.
  void Add(qint32 AResourceID);
  void AddEmptyLine();
  // Nothing for N <= 0.
  void AddEmptyLines(qint32 N);
  // A line of ALineChar as long as the last line, at most 50; without a line the
  // list's index error is raised and nothing is appended.
  void AddUnderline(QChar ALineChar);
  void AddUnderEmptyLine(QChar ALineChar);
  // ABanner + each line of AList, first to last / last to first.
  void AddList(const QStringList& AList, const QString& ABanner);
  void AddListDown(const QStringList& AList, const QString& ABanner);
  // AEntry at AInsertPos, its underline (at most 50) after it and, when asked, an
  // empty line after that.
  void InsertWithUnderline(qint32 AInsertPos, QChar ALineChar, const QString& AEntry, bool AWithEmptyLine);
  // The lines of AList at AInsertPos, in their order.
  void InserList(qint32 AInsertPos, const QStringList& AList);
  void Clear();
  void SetSaveName(const QString& ASaveName) { FSaveName = ASaveName; }
  QString SaveName() const { return FSaveName; }
  qint32 GetCount() const { return qint32(FProtokolllist.size()); }
  const QStringList& Lines() const { return FProtokolllist; }
  bool ConvCRLF() const { return FConvCRLF; }
  // Once per filling: every line feed inside a line becomes CR LF.
  void ChangeCRLF();
  // The lines in the ANSI code page, each followed by CR LF, written to SaveName
  // through a temporary file that replaces it only when complete; a bad or
  // unwritable name raises the file error.
  void SaveToFile();
  // Hands the lines to the host's protocol viewer; nothing without one.
  void Show(const QString& ACaption, const QString& AComment);

 private:
  QString FSaveName;
  QStringList FProtokolllist;
  bool FConvCRLF = false;
};
