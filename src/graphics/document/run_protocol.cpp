/*
 * Gathers text lines in memory, then converts their line breaks and passes them to a file or to
 * the viewer registered at the UI bridge. The adding methods share one list, and the underlines
 * take their length from a line of it or from the entry just given. FConvCRLF links saving and
 * showing: whichever comes first converts, and Clear allows the conversion again.
 */
#include "graphics/document/run_protocol.h"

#include <QVariant>

#include "core/collections.h"
#include "core/file_utils.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "core/ui_bridge.h"

namespace {
constexpr qint32 kMaxUnderline = 50;

// The length is counted in UTF-16 units: a heading of 12 gives 12 characters, one of 80 gives 50,
// and an empty one gives an empty line.
QString Underline(QChar ALineChar, const QString& AOf) {
  return QString(qMin<qsizetype>(AOf.size(), kMaxUnderline), ALineChar);
}
}  // namespace

void TPTO_Protokoll::Add(const QString& AEntry) { FProtokolllist.append(AEntry); }

void TPTO_Protokoll::Add(qint32 AResourceID) { FProtokolllist.append(GetMsgText(AResourceID)); }

void TPTO_Protokoll::AddEmptyLine() { FProtokolllist.append(QString()); }

void TPTO_Protokoll::AddEmptyLines(qint32 N) {
  for (qint32 i = 0; i < N; ++i) AddEmptyLine();
}

void TPTO_Protokoll::AddUnderline(QChar ALineChar) {
  const qint32 last = GetCount() - 1;
  if (last < 0) RaiseListIndexError(last, GetCount());
  FProtokolllist.append(Underline(ALineChar, FProtokolllist.at(last)));
}

void TPTO_Protokoll::AddUnderEmptyLine(QChar ALineChar) {
  AddUnderline(ALineChar);
  AddEmptyLine();
}

void TPTO_Protokoll::AddList(const QStringList& AList, const QString& ABanner) {
  for (const QString& line : AList) FProtokolllist.append(ABanner + line);
}

void TPTO_Protokoll::AddListDown(const QStringList& AList, const QString& ABanner) {
  for (qsizetype i = AList.size() - 1; i >= 0; --i) FProtokolllist.append(ABanner + AList.at(i));
}

void TPTO_Protokoll::InsertWithUnderline(qint32 AInsertPos, QChar ALineChar, const QString& AEntry,
                                         bool AWithEmptyLine) {
  // A position equal to the count is valid and appends. The check precedes the first insert, so a
  // bad position leaves the list as it was.
  if (AInsertPos < 0 || AInsertPos > GetCount()) RaiseListIndexError(AInsertPos, GetCount());
  FProtokolllist.insert(AInsertPos, AEntry);
  FProtokolllist.insert(AInsertPos + 1, Underline(ALineChar, AEntry));
  if (AWithEmptyLine) FProtokolllist.insert(AInsertPos + 2, QString());
}

void TPTO_Protokoll::InserList(qint32 AInsertPos, const QStringList& AList) {
  if (AInsertPos < 0 || AInsertPos > GetCount()) RaiseListIndexError(AInsertPos, GetCount());
  // Adding i keeps the order: A, B inserted at 1 into x, y gives x, A, B, y.
  for (qsizetype i = 0; i < AList.size(); ++i) FProtokolllist.insert(AInsertPos + i, AList.at(i));
}

void TPTO_Protokoll::Clear() {
  FProtokolllist.clear();
  FConvCRLF = false;
}

void TPTO_Protokoll::ChangeCRLF() {
  // A second pass would turn CR LF into CR CR LF, since the replacement keeps a line feed in the
  // text.
  if (FConvCRLF) return;
  for (QString& line : FProtokolllist) line.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  FConvCRLF = true;
}

void TPTO_Protokoll::SaveToFile() {
  ChangeCRLF();
  QString text;
  for (const QString& line : FProtokolllist) text += line + QStringLiteral("\r\n");
  SaveVariantBytesToFile(FSaveName, QVariant(StrToCodePage(text, 0)));
}

void TPTO_Protokoll::Show(const QString& ACaption, const QString& AComment) {
  ChangeCRLF();
  if (const TUIOnShowProtokoll& viewer = VardokUIBridge().UIOnShowProtokoll) viewer(FProtokolllist, ACaption, AComment);
}
