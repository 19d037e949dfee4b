#include "framework/classes/vardok_rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPicture>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

#include "core/system_helpers.h"
#include "framework/persistent/vardok_stream.h"

qint32 PageUnitsToTwips(qint32 value) { return qint32(std::lround(double(value) * 1440.0 / 254.0)); }
qint32 TwipsToPageUnits(qint32 value) { return qint32(std::lround(double(value) * 254.0 / 1440.0)); }

namespace {

// ---- Reading --------------------------------------------------------------------------------

struct TRtfState {
  int Font = 0;
  int HalfPoints = 24;
  bool Bold = false, Italic = false, Underline = false, Strike = false;
  int Color = 0;
  int SkipAfterUnicode = 1;
  bool Skip = false;  // inside a destination that holds no text
  enum { Text, FontTable, ColorTable } Dest = Text;
};

struct TRtfFont {
  QString Family;
  bool Cyrillic = false;
};

// Destinations whose content is not document text.
bool IsSkippedDestination(const QString& word) {
  static const char* const skipped[] = {"stylesheet", "info", "pict", "header", "footer", "headerl", "headerr",
                                        "footerl", "footerr", "listtable", "listoverridetable", "rsidtbl",
                                        "generator", "themedata", "colorschememapping", "datastore",
                                        "latentstyles", "xmlnstbl", "object", "fldinst", "filetbl", "revtbl"};
  for (const char* s : skipped)
    if (word == QLatin1String(s)) return true;
  return false;
}

// Fonts nest at most this deep: a damaged document cannot grow the state stack without bound.
constexpr int MaxGroupDepth = 256;

class TRtfReader {
 public:
  TRtfReader(const QString& text, QTextDocument& doc) : FIn(text), FCursor(&doc) {}

  void Read() {
    TRtfState state;
    QList<TRtfState> stack;
    qsizetype i = 0;
    int pendingSkip = 0;
    while (i < FIn.size()) {
      const QChar c = FIn.at(i);
      if (c == QLatin1Char('{')) {
        Flush(state);
        if (stack.size() < MaxGroupDepth) stack.append(state);
        ++i;
        if (FIn.mid(i, 2) == QLatin1String("\\*")) {
          state.Skip = true;
          i += 2;
        }
        continue;
      }
      if (c == QLatin1Char('}')) {
        Flush(state);
        if (state.Dest == TRtfState::FontTable && !FFontName.isEmpty()) EndFont();
        if (!stack.isEmpty()) state = stack.takeLast();
        ++i;
        continue;
      }
      if (c == QLatin1Char('\\')) {
        i = ControlWord(i + 1, state, pendingSkip);
        continue;
      }
      ++i;
      if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) continue;
      if (pendingSkip > 0) {
        --pendingSkip;
        continue;
      }
      Char(c, state);
    }
    Flush(state);
  }

 private:
  qsizetype ControlWord(qsizetype i, TRtfState& state, int& pendingSkip) {
    if (i >= FIn.size()) return i;
    const QChar c = FIn.at(i);
    if (!c.isLetter()) {
      ++i;
      if (c == QLatin1Char('\'')) {
        bool ok = false;
        const int byte = FIn.mid(i, 2).toInt(&ok, 16);
        i += 2;
        if (pendingSkip > 0) {
          --pendingSkip;
        } else if (ok) {
          const QByteArray b(1, char(byte));
          const bool cyr = CurrentFont(state).Cyrillic || FCodePage == 1251;
          const QString s = cyr ? DecodeCyrillicString(b) : DecodeAnsiString(b);
          if (!s.isEmpty()) Char(s.at(0), state);
        }
      } else if (c == QLatin1Char('~')) {
        Char(QChar(0x00A0), state);
      } else if (c == QLatin1Char('_')) {
        Char(QChar(0x2011), state);
      } else if (c == QLatin1Char('-')) {
        // optional hyphen: nothing shown
      } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
        Paragraph(state);
      } else {
        Char(c, state);  // \\ \{ \}
      }
      return i;
    }
    const qsizetype start = i;
    while (i < FIn.size() && FIn.at(i).isLetter() && i - start < 32) ++i;
    const QString word = FIn.mid(start, i - start);
    bool hasParam = false;
    int param = 0;
    const qsizetype pstart = i;
    if (i < FIn.size() && (FIn.at(i) == QLatin1Char('-') || FIn.at(i).isDigit())) {
      ++i;
      while (i < FIn.size() && FIn.at(i).isDigit() && i - pstart < 10) ++i;
      param = FIn.mid(pstart, i - pstart).toInt(&hasParam);
    }
    if (i < FIn.size() && FIn.at(i) == QLatin1Char(' ')) ++i;  // the delimiter belongs to the word
    Apply(word, hasParam, param, state, pendingSkip);
    return i;
  }

  void Apply(const QString& w, bool hasParam, int p, TRtfState& s, int& pendingSkip) {
    if (IsSkippedDestination(w)) {
      Flush(s);
      s.Skip = true;
      return;
    }
    if (w == QLatin1String("fonttbl")) {
      s.Dest = TRtfState::FontTable;
      return;
    }
    if (w == QLatin1String("colortbl")) {
      s.Dest = TRtfState::ColorTable;
      FColors.clear();
      FColor = QColor(0, 0, 0);
      FColorSet = false;
      return;
    }
    if (s.Dest == TRtfState::FontTable) {
      if (w == QLatin1String("f")) FFontNumber = p;
      if (w == QLatin1String("fcharset")) FFontCyrillic = (p == 204);
      return;
    }
    if (s.Dest == TRtfState::ColorTable) {
      FColorSet = true;
      if (w == QLatin1String("red")) FColor.setRed(qBound(0, p, 255));
      if (w == QLatin1String("green")) FColor.setGreen(qBound(0, p, 255));
      if (w == QLatin1String("blue")) FColor.setBlue(qBound(0, p, 255));
      return;
    }
    if (w == QLatin1String("u") && hasParam) {
      Char(QChar(ushort(p < 0 ? p + 65536 : p)), s);
      pendingSkip = s.SkipAfterUnicode;
      return;
    }
    Flush(s);
    if (w == QLatin1String("ansicpg")) FCodePage = p;
    else if (w == QLatin1String("uc")) s.SkipAfterUnicode = qBound(0, p, 8);
    else if (w == QLatin1String("par")) Paragraph(s);
    else if (w == QLatin1String("line")) Char(QChar::LineSeparator, s);
    else if (w == QLatin1String("tab")) Char(QLatin1Char('\t'), s);
    else if (w == QLatin1String("b")) s.Bold = !hasParam || p != 0;
    else if (w == QLatin1String("i")) s.Italic = !hasParam || p != 0;
    else if (w == QLatin1String("ul")) s.Underline = !hasParam || p != 0;
    else if (w == QLatin1String("ulnone")) s.Underline = false;
    else if (w == QLatin1String("strike")) s.Strike = !hasParam || p != 0;
    else if (w == QLatin1String("fs") && p > 0) s.HalfPoints = qBound(1, p, 3276);
    else if (w == QLatin1String("f")) s.Font = p;
    else if (w == QLatin1String("cf")) s.Color = p;
    else if (w == QLatin1String("plain")) {
      s.Bold = s.Italic = s.Underline = s.Strike = false;
      s.HalfPoints = 24;
      s.Font = FDefaultFont;
      s.Color = 0;
    } else if (w == QLatin1String("deff")) {
      FDefaultFont = p;
      s.Font = p;
    } else if (w == QLatin1String("pard")) Align(Qt::AlignLeft);
    else if (w == QLatin1String("ql")) Align(Qt::AlignLeft);
    else if (w == QLatin1String("qr")) Align(Qt::AlignRight);
    else if (w == QLatin1String("qc")) Align(Qt::AlignHCenter);
    else if (w == QLatin1String("qj")) Align(Qt::AlignJustify);
  }

  void Char(QChar c, const TRtfState& s) {
    if (s.Skip) return;
    if (s.Dest == TRtfState::FontTable) {
      if (c == QLatin1Char(';'))
        EndFont();
      else
        FFontName.append(c);
      return;
    }
    if (s.Dest == TRtfState::ColorTable) {
      if (c == QLatin1Char(';')) {
        FColors.append(FColorSet ? FColor : QColor());
        FColor = QColor(0, 0, 0);
        FColorSet = false;
      }
      return;
    }
    FRun.append(c);
  }

  void EndFont() {
    FFonts[FFontNumber] = {FFontName.trimmed(), FFontCyrillic};
    FFontName.clear();
    FFontCyrillic = false;
  }

  TRtfFont CurrentFont(const TRtfState& s) const { return FFonts.value(s.Font); }

  void Flush(const TRtfState& s) {
    if (FRun.isEmpty()) return;
    QTextCharFormat f;
    const TRtfFont font = CurrentFont(s);
    if (!font.Family.isEmpty()) f.setFontFamilies({font.Family});
    f.setFontPointSize(s.HalfPoints / 2.0);
    f.setFontWeight(s.Bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.Italic);
    f.setFontUnderline(s.Underline);
    f.setFontStrikeOut(s.Strike);
    if (s.Color > 0 && s.Color < FColors.size() && FColors.at(s.Color).isValid())
      f.setForeground(FColors.at(s.Color));
    FCursor.insertText(FRun, f);
    FRun.clear();
  }

  void Paragraph(const TRtfState& s) {
    if (s.Skip || s.Dest != TRtfState::Text) return;
    Flush(s);
    const QTextBlockFormat keep = FCursor.blockFormat();
    FCursor.insertBlock(keep);
  }

  void Align(Qt::Alignment a) {
    QTextBlockFormat f;
    f.setAlignment(a);
    FCursor.mergeBlockFormat(f);
  }

  const QString& FIn;
  QTextCursor FCursor;
  QString FRun;
  QHash<int, TRtfFont> FFonts;
  int FFontNumber = 0;
  bool FFontCyrillic = false;
  QString FFontName;
  int FDefaultFont = 0;
  int FCodePage = 1252;
  QList<QColor> FColors;
  QColor FColor;
  bool FColorSet = false;
};

// ---- Writing --------------------------------------------------------------------------------

QString EscapeRtfText(const QString& text) {
  QString out;
  for (const QChar c : text) {
    const ushort u = c.unicode();
    if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
      out += QLatin1Char('\\');
      out += c;
    } else if (c == QLatin1Char('\t')) {
      out += QLatin1String("\\tab ");
    } else if (c == QChar::LineSeparator) {
      out += QLatin1String("\\line ");
    } else if (u == 0x00A0) {
      out += QLatin1String("\\~");
    } else if (u < 0x80) {
      out += c;
    } else {
      // The code page form where it round-trips, else a Unicode escape with "?" for old readers.
      const QByteArray ansi = EncodeAnsiString(QString(c));
      if (ansi.size() == 1 && DecodeAnsiString(ansi) == QString(c))
        out += QStringLiteral("\\'%1").arg(uchar(ansi.at(0)), 2, 16, QLatin1Char('0'));
      else
        out += QStringLiteral("\\u%1?").arg(qint16(u));
    }
  }
  return out;
}

QString WriteRtf(const QTextDocument& doc) {
  QStringList fonts{QStringLiteral("Arial")};
  QList<QColor> colors;
  QString body;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    body += QLatin1String("\\pard");
    const Qt::Alignment a = block.blockFormat().alignment();
    if (a & Qt::AlignHCenter) body += QLatin1String("\\qc");
    else if (a & Qt::AlignRight) body += QLatin1String("\\qr");
    else if (a & Qt::AlignJustify) body += QLatin1String("\\qj");
    body += QLatin1Char(' ');
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid()) continue;
      const QTextCharFormat f = frag.charFormat();
      const QStringList families = f.fontFamilies().toStringList();
      const QString family = families.isEmpty() ? QStringLiteral("Arial") : families.first();
      qsizetype fi = fonts.indexOf(family);
      if (fi < 0) {
        fonts.append(family);
        fi = fonts.size() - 1;
      }
      int ci = 0;
      if (f.hasProperty(QTextFormat::ForegroundBrush)) {
        const QColor c = f.foreground().color();
        qsizetype k = colors.indexOf(c);
        if (k < 0) {
          colors.append(c);
          k = colors.size() - 1;
        }
        ci = int(k) + 1;
      }
      const double pt = f.fontPointSize() > 0 ? f.fontPointSize() : 12.0;
      body += QStringLiteral("{\\f%1\\fs%2\\cf%3").arg(fi).arg(qRound(pt * 2)).arg(ci);
      if (f.fontWeight() >= QFont::DemiBold) body += QLatin1String("\\b");
      if (f.fontItalic()) body += QLatin1String("\\i");
      if (f.fontUnderline()) body += QLatin1String("\\ul");
      if (f.fontStrikeOut()) body += QLatin1String("\\strike");
      body += QLatin1Char(' ') + EscapeRtfText(frag.text()) + QLatin1Char('}');
    }
    if (block.next().isValid()) body += QLatin1String("\\par\r\n");
  }
  QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
  for (qsizetype i = 0; i < fonts.size(); ++i)
    out += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(EscapeRtfText(fonts.at(i)));
  out += QLatin1String("}{\\colortbl ;");
  for (const QColor& c : colors) out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
  out += QLatin1String("}\r\n") + body + QLatin1String("}\r\n");
  return out;
}

// ---- Plain text positions --------------------------------------------------------------------

// Paragraph ends count as CR LF in the plain text and as one position in the
// document; line breaks inside a paragraph are one vertical tab.
QString PlainOf(const QTextDocument& doc) {
  QString out;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    QString t = b.text();
    t.replace(QChar::LineSeparator, QLatin1Char('\v'));
    out += t;
    if (b.next().isValid()) out += QLatin1String("\r\n");
  }
  return out;
}

int DocPosition(const QTextDocument& doc, qint32 plain) {
  qint32 ps = 0;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const qint32 len = b.length() - 1;
    if (plain <= ps + len) return b.position() + qMax(0, plain - ps);
    if (plain <= ps + len + 1) return b.position() + len;  // inside the CR LF
    ps += len + 2;
  }
  return qMax(0, doc.characterCount() - 1);
}

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

}  // namespace

// ---- TVardokRTF -----------------------------------------------------------------------------------

TVardokRTF::TVardokRTF() : FDocument(std::make_unique<QTextDocument>()) {}
TVardokRTF::~TVardokRTF() = default;

QString TVardokRTF::RTFString() const { return WriteRtf(*FDocument); }

void TVardokRTF::SetRTFString(const QString& value) {
  FDocument->clear();
  if (value.isEmpty()) return;
  if (value.startsWith(QLatin1String("{\\rtf"))) {
    TRtfReader(value, *FDocument).Read();
  } else {
    SetPlainText(value);
  }
}

QString TVardokRTF::PlainText() const { return PlainOf(*FDocument); }

void TVardokRTF::SetPlainText(const QString& value) {
  QString t = value;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  t.replace(QLatin1Char('\v'), QChar::LineSeparator);
  FDocument->setPlainText(t);
}

qint32 TVardokRTF::FindText(const QString& SearchStr, qint32 StartPos, qint32 Length,
                            TVardokRTFSearchOptions Options) const {
  const QString plain = PlainText();
  if (SearchStr.isEmpty() || StartPos < 0) return -1;
  const qint32 end = qint32(qMin<qint64>(plain.size(), qint64(StartPos) + qMax(0, Length)));
  const Qt::CaseSensitivity cs = (Options & rtfso_MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
  qint32 from = StartPos;
  while (from <= end - SearchStr.size()) {
    const qint32 at = qint32(plain.indexOf(SearchStr, from, cs));
    if (at < 0 || at + SearchStr.size() > end) return -1;
    const bool wordOk = !(Options & rtfso_WholeWord) ||
                        ((at == 0 || !IsWordChar(plain.at(at - 1))) &&
                         (at + SearchStr.size() >= plain.size() || !IsWordChar(plain.at(at + SearchStr.size()))));
    if (wordOk) return at;
    from = at + 1;
  }
  return -1;
}

qint32 TVardokRTF::FindText(const QString& SearchStr, qint32 StartPos, TVardokRTFSearchOptions Options) const {
  return FindText(SearchStr, StartPos, qint32(PlainText().size()), Options);
}

qint32 TVardokRTF::ReplaceText(const QString& SearchStr, const QString& ReplaceStr, qint32 StartPos, qint32 Length,
                               TVardokRTFSearchOptions Options) {
  const qint32 at = FindText(SearchStr, StartPos, Length, Options);
  if (at < 0) return -1;
  const int from = DocPosition(*FDocument, at);
  const int to = DocPosition(*FDocument, at + qint32(SearchStr.size()));
  QTextCursor c(FDocument.get());
  c.setPosition(from + 1);
  const QTextCharFormat format = c.charFormat();  // of the first replaced character
  c.setPosition(from);
  c.setPosition(to, QTextCursor::KeepAnchor);
  c.insertText(ReplaceStr, format);
  return at;
}

void TVardokRTF::ReplaceAll(const QString& SearchStr, const QString& ReplaceStr) {
  // A replacement that contains the search text would never end.
  if (SearchStr.isEmpty() || ReplaceStr.contains(SearchStr, Qt::CaseInsensitive)) return;
  while (ReplaceText(SearchStr, ReplaceStr, 0, qint32(PlainText().size()), 0) >= 0) {
  }
}

QString TVardokRTF::GetTextRange(qint32 StartPos, qint32 EndPos) const {
  const QString plain = PlainText();
  if (StartPos == 0 && EndPos == -1) return plain;
  if (StartPos < 0 || StartPos >= EndPos) return QString();
  return plain.mid(StartPos, EndPos - StartPos);
}

void TVardokRTF::PerformRender(QPainter* DC, const QString& ARTFString, bool RenderTransparent,
                               QPicture* RenderTarget, bool ToScreen, QRect& ExtRect) {
  Q_UNUSED(RenderTransparent);  // a picture records no background
  if (ARTFString.isEmpty()) {
    ExtRect = QRect(0, 0, 0, 0);
    ExtRect.setRight(0);
    ExtRect.setBottom(0);
    return;
  }
  SetRTFString(ARTFString);
  // Layout in twips: a device of 1440 dots per inch.
  QImage device(1, 1, QImage::Format_ARGB32);
  device.setDotsPerMeterX(56693);
  device.setDotsPerMeterY(56693);
  FDocument->documentLayout()->setPaintDevice(&device);
  FDocument->setDocumentMargin(0);
  const qint32 widthTwips = PageUnitsToTwips(ExtRect.right());
  FDocument->setTextWidth(widthTwips);
  const qint32 heightTwips = qint32(std::ceil(FDocument->size().height()));
  ExtRect.setBottom(TwipsToPageUnits(heightTwips));
  if (RenderTarget) {
    int resX = DC && DC->device() ? DC->device()->logicalDpiX() : 96;
    int resY = DC && DC->device() ? DC->device()->logicalDpiY() : 96;
    if (ToScreen && ScreenAppliedDPI > 96) {
      if (resX == 96) resX = 96 * 96 / ScreenAppliedDPI;
      if (resY == 96) resY = 96 * 96 / ScreenAppliedDPI;
    }
    const int w = int(qint64(widthTwips) * resX / 1440);
    const int h = int(qint64(heightTwips) * resY / 1440);
    QPainter p(RenderTarget);
    p.setBackgroundMode(Qt::TransparentMode);
    p.scale(double(resX) / 1440.0, double(resY) / 1440.0);
    FDocument->drawContents(&p, QRectF(0, 0, widthTwips, heightTwips));
    p.end();
    RenderTarget->setBoundingRect(QRect(0, 0, w, h));
  }
  FDocument->documentLayout()->setPaintDevice(nullptr);
}

QString RTFToPlainText(const QString& Value, bool RemoveLineFeeds) {
  TVardokRTF holder;
  holder.SetRTFString(Value);
  QString t = holder.PlainText();
  if (RemoveLineFeeds) t.remove(QLatin1Char('\n'));
  return t;
}

QString RTFReplacePlainText(const QString& Value, const QString& Text) {
  TVardokRTF holder;
  holder.SetRTFString(Value);
  QTextCursor c(holder.Document());
  c.setPosition(qMin(1, holder.Document()->characterCount() - 1));
  const QTextCharFormat format = c.charFormat();
  const QTextBlockFormat block = c.blockFormat();
  holder.Document()->clear();
  QTextCursor w(holder.Document());
  w.setBlockFormat(block);
  w.insertText(Text, format);
  return holder.RTFString();
}
