/*
 * Builds the table of DXF colour indexes, applies the changes of a text file to it and maps
 * drawing colours to an index. The built-in entries have to be added before the file is read,
 * since a file line changes the entry that already has its components. The order of the entries
 * matters as well: GetDXFColor treats the first nine specially, and both searches prefer the
 * earlier of equal entries.
 */
#include "exchange/formats/acad_colors.h"

#include <QFile>
#include <cmath>
#include <cstdlib>

#include "core/file_utils.h"
#include "framework/persistent/collection_options.h"

VARDOK_IMPLEMENT_CLASS(TVClass_ACADColor, TV_Vardok, 985,
                       {1, "ColorIndex", "TV_PropertyInt32"},
                       {2, "Red", "TV_PropertyByte"},
                       {3, "Green", "TV_PropertyByte"},
                       {4, "Blue", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_ACADColors, TV_Vardok, 986, {0, "ACADColor", "TVClass_ACADColor"})

std::unique_ptr<TVClass_ACADColors> VardokACADColors;

namespace {

// The standard conversion of hue (degrees), saturation and value (0 to 255), each
// component rounded down.
void HSVToRGB(double AHue, double ASaturation, double AValue, quint8& R, quint8& G, quint8& B) {
  // The saturation is used as a factor from 0 to 1. Hue 30, saturation 1, value 255: c is 255, h
  // is 0.5, x is 127.5 and m is 0, which gives 255, 127, 0. With saturation 0.5, c and m are 127.5
  // and x is 63.75, which gives 255, 191, 127.
  const double c = AValue * ASaturation;
  const double h = AHue / 60.0;
  const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
  const double m = AValue - c;
  double r = 0, g = 0, b = 0;
  switch (qint32(h) % 6) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  // The tolerance keeps a component that is whole in exact arithmetic from falling a step.
  const auto down = [](double v) { return quint8(qBound(0.0, std::floor(v + 1e-9), 255.0)); };
  R = down(r + m);
  G = down(g + m);
  B = down(b + m);
}

// An integer from 0 to 255, else -1.
qint32 ByteNumber(const QString& AText) {
  bool ok = false;
  const qint32 v = AText.trimmed().toInt(&ok);
  return ok && v >= 0 && v <= 255 ? v : -1;
}

}  // namespace

void TVClass_ACADColor::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt32>(1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyByte>(4);
}

void TVClass_ACADColors::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_ACADColor::StaticClass());
}

void TVClass_ACADColors::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_ACADColor::StaticClass();
}

// Null when the item is not a colour entry; the loops below test for that.
TVClass_ACADColor* TVClass_ACADColors::Color(qint32 AIndex) const {
  return dynamic_cast<TVClass_ACADColor*>(CollectionItemClass(AIndex));
}

// Appends without looking for an entry of the same components; LoadColorLines does that search
// itself.
TVClass_ACADColor* TVClass_ACADColors::AddColor(qint32 ANumber, quint8 ARed, quint8 AGreen, quint8 ABlue) {
  auto* c = AddClassToCollection<TVClass_ACADColor>();
  c->SetColorIndex(ANumber);
  c->SetRed(ARed);
  c->SetGreen(AGreen);
  c->SetBlue(ABlue);
  return c;
}

TVClass_ACADColor* TVClass_ACADColors::FindRGB(quint8 ARed, quint8 AGreen, quint8 ABlue) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_ACADColor* c = Color(i); c && c->Red() == ARed && c->Green() == AGreen && c->Blue() == ABlue) return c;
  return nullptr;
}

quint8 TVClass_ACADColors::GetDXFColor(quint32 AColor) const {
  // A small value is taken as an index before it is read as a colour: with the built-in numbers 3
  // gives 3, not the entry nearest to a very dark red. The comparison in 64 bits keeps a signed
  // index and an unsigned value comparable.
  for (qint32 i = 0; i < qMin(Count(), 9); ++i)
    if (const TVClass_ACADColor* c = Color(i); c && qint64(AColor) == qint64(c->ColorIndex())) return quint8(i + 1);
  const qint32 r = qint32(AColor & 0xFF), g = qint32((AColor >> 8) & 0xFF), b = qint32((AColor >> 16) & 0xFF);
  const TVClass_ACADColor* nearest = nullptr;
  qint32 best = 0;
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_ACADColor* c = Color(i);
    if (!c) continue;
    const qint32 d = std::abs(c->Red() - r) + std::abs(c->Green() - g) + std::abs(c->Blue() - b);
    // The strict comparison keeps the earlier entry on a tie. Value 0x0000F0 is red 240, which is
    // 15 away from entry 1 and equally far from entry 10, both pure red; the result is 1.
    if (!nearest || d < best) {
      nearest = c;
      best = d;
    }
  }
  return nearest ? quint8(nearest->ColorIndex()) : 0;
}

void TVClass_ACADColors::AddDefaultColors() {
  static constexpr quint8 kFirst[9][3] = {{255, 0, 0},   {255, 255, 0}, {0, 255, 0},     {0, 255, 255},  {0, 0, 255},
                                          {255, 0, 255}, {0, 0, 0},     {128, 128, 128}, {192, 192, 192}};
  for (qint32 n = 1; n <= 9; ++n) AddColor(n, kFirst[n - 1][0], kFirst[n - 1][1], kFirst[n - 1][2]);
  static constexpr double kValues[5] = {255, 204, 153, 127, 76};
  for (qint32 n = 10; n <= 249; ++n) {
    // The numbers 10 to 249 form 24 hues of ten entries, 15 degrees apart. Within a hue j / 2
    // picks the value, and an even j means full saturation, an odd one half. Number 31 has k = 21
    // and j = 1: hue 30, saturation 0.5, value 255. The integer division k / 10 is needed, as it
    // keeps all ten entries on one hue.
    const qint32 k = n - 10, j = k % 10;
    quint8 r, g, b;
    HSVToRGB((k / 10) * 15.0, j % 2 == 0 ? 1.0 : 0.5, kValues[j / 2], r, g, b);
    AddColor(n, r, g, b);
  }
  static constexpr quint8 kGreys[6] = {51, 91, 130, 173, 214, 255};
  for (qint32 n = 250; n <= 255; ++n) AddColor(n, kGreys[n - 250], kGreys[n - 250], kGreys[n - 250]);
}

void TVClass_ACADColors::LoadColorFile(const QString& AFolder) {
  const QString path = IncludeTrailingPathDelimiter(AFolder) + QString::fromUtf16(ACADColorsFileName);
  const QString found = FindFileIgnoreCase(path);
  QFile f(found.isEmpty() ? path : found);
  // A file that is absent or cannot be opened leaves the table as it is.
  if (!f.exists() || !f.open(QIODevice::ReadOnly)) return;
  LoadColorLines(QString::fromLocal8Bit(f.readAll()));
}

void TVClass_ACADColors::LoadColorLines(const QString& AText) {
  for (QString line : AText.split(u'\n')) {
    // Splitting at the line feed leaves the carriage return of a CR LF ending on the line.
    if (line.endsWith(u'\r')) line.chop(1);
    const qsizetype eq = line.indexOf(u'=');
    if (line.startsWith(u';') || eq < 0) continue;
    const QStringList parts = line.left(eq).split(u',', Qt::SkipEmptyParts);
    QList<qint32> rgb;
    for (const QString& p : parts)
      if (!p.trimmed().isEmpty()) rgb << ByteNumber(p);
    const qint32 number = ByteNumber(line.mid(eq + 1));
    // Only the first three components count; a fourth is ignored even when it is no number. Empty
    // parts were dropped before, so "255,,0,0=12" reads like "255,0,0=12", which gives the first
    // pure red entry the index 12.
    if (rgb.size() < 3 || rgb[0] < 0 || rgb[1] < 0 || rgb[2] < 0 || number < 0) continue;
    if (TVClass_ACADColor* c = FindRGB(quint8(rgb[0]), quint8(rgb[1]), quint8(rgb[2])))
      c->SetColorIndex(number);
    else
      AddColor(number, quint8(rgb[0]), quint8(rgb[1]), quint8(rgb[2]));
  }
}

void CreateVardokACADColors(const QString& ASyslib) {
  auto colors = TVClass_ACADColors::CreateGlobal();
  colors->AddDefaultColors();
  colors->LoadColorFile(ASyslib);
  // The table is published only after the file's changes are in it.
  VardokACADColors = std::move(colors);
}

void FreeVardokACADColors() { VardokACADColors.reset(); }
