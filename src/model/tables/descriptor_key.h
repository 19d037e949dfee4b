#pragma once
// The key of indexes by descriptor: descriptors compare ignoring ASCII case, so a key
// is the text with a-z folded to upper case. Descriptors are mostly upper case already:
// their text is then shared, not copied.

#include <QString>

inline QString FoldDescriptorKey(const QString& s) {
  const QChar* p = s.constData();
  const qsizetype n = s.size();
  qsizetype i = 0;
  while (i < n && !(p[i] >= u'a' && p[i] <= u'z')) ++i;
  if (i == n) return s;
  QString k = s;
  QChar* d = k.data();
  for (; i < n; ++i)
    if (d[i] >= u'a' && d[i] <= u'z') d[i] = QChar(d[i].unicode() - 32);
  return k;
}
