#include "exchange/import/mes_import_protocol.h"

#include <QHash>
#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype kBlockBytes = qsizetype(1) << 20;
constexpr quint64 kWholeBlock = 0xFFFFF;

quint64 Entry(quint64 ABlock, quint64 APos, quint64 ALength) { return ABlock << 40 | APos << 20 | ALength; }

}  // namespace

TVMesImportProtocol& TVMesImportProtocol::operator=(const QStringList& ALines) {
  clear();
  append(ALines);
  return *this;
}

void TVMesImportProtocol::clear() {
  FLines.clear();
  FBlocks.clear();
  FCurrent = -1;
  FRecentUsed.fill(false);
}

quint64 TVMesImportProtocol::Store(const QString& ALine) {
  if (ALine.isEmpty()) return 0;
  const QByteArray text = ALine.toUtf8();
  const size_t slot = size_t(qHash(text)) % FRecent.size();
  if (FRecentUsed[slot]) {
    const quint64 recent = FRecent[slot];
    const QByteArray& block = FBlocks[size_t(recent >> 40)];
    const qsizetype length = (recent & kWholeBlock) == kWholeBlock ? block.size() : qsizetype(recent & kWholeBlock);
    const qsizetype pos = qsizetype(recent >> 20 & kWholeBlock);
    if (length == text.size() && std::memcmp(block.constData() + pos, text.constData(), size_t(length)) == 0)
      return recent;
  }
  quint64 entry = 0;
  if (text.size() >= qsizetype(kWholeBlock)) {
    FBlocks.push_back(text);
    entry = Entry(FBlocks.size() - 1, 0, kWholeBlock);
  } else {
    if (FCurrent < 0 || FBlocks[size_t(FCurrent)].size() + text.size() > kBlockBytes) {
      FBlocks.emplace_back();
      FBlocks.back().reserve(kBlockBytes);
      FCurrent = qsizetype(FBlocks.size()) - 1;
    }
    QByteArray& block = FBlocks[size_t(FCurrent)];
    entry = Entry(quint64(FCurrent), quint64(block.size()), quint64(text.size()));
    block.append(text);
  }
  FRecent[slot] = entry;
  FRecentUsed[slot] = true;
  return entry;
}

QString TVMesImportProtocol::Line(quint64 AEntry) const {
  if (AEntry == 0) return QString();
  const QByteArray& block = FBlocks[size_t(AEntry >> 40)];
  if ((AEntry & kWholeBlock) == kWholeBlock) return QString::fromUtf8(block);
  return QString::fromUtf8(block.constData() + (AEntry >> 20 & kWholeBlock), qsizetype(AEntry & kWholeBlock));
}

bool TVMesImportProtocol::contains(const QString& ALine, Qt::CaseSensitivity ACase) const {
  for (const quint64 entry : FLines)
    if (Line(entry).compare(ALine, ACase) == 0) return true;
  return false;
}

QStringList TVMesImportProtocol::mid(qsizetype APos, qsizetype ALength) const {
  QStringList lines;
  const qsizetype from = std::max<qsizetype>(APos, 0);
  const qsizetype to = ALength < 0 ? size() : std::min(size(), APos + ALength);
  for (qsizetype i = from; i < to; ++i) lines.append(at(i));
  return lines;
}

QString TVMesImportProtocol::join(const QString& ASeparator) const {
  QString text;
  for (size_t i = 0; i < FLines.size(); ++i) {
    if (i > 0) text += ASeparator;
    text += Line(FLines[i]);
  }
  return text;
}
