// Symbols as clear-text CGM: the symbol box 0..100 (Y down) becomes the virtual
// device extent -10000..10000 (Y up).

#include <cstdlib>

#include "core/file_utils.h"
#include "core/name_value_lists.h"
#include "core/vardok_error.h"
#include "drawing/symbol_libraries.h"
#include "drawing/world_system.h"

namespace {

QString Element(const char* AName, std::initializer_list<qint32> AValues) {
  QString s = QLatin1String(AName);
  for (qint32 v : AValues) s += u' ' + QString::number(v);
  return s + u';';
}

// Appends the elements of one command list to ALines, in list order. AWorld turns symbol units
// into device units: with the mapping of CreateCGM one unit is 200, so X 20 becomes -6000 and Y 20
// becomes 6000.
void WriteCommands(const TVClass_BasicDrawCommands* ACommands, bool AFilled, const TWO_System& AWorld,
                   QStringList& ALines) {
  for (qint32 i = 0; i < ACommands->Count(); ++i) {
    const TVClass_BasicDrawCommand* cmd = ACommands->Command(i);
    if (!cmd) continue;
    const qint32 x1 = AWorld.ConWX(cmd->X1()), y1 = AWorld.ConWY(cmd->Y1());
    const qint32 x2 = AWorld.ConWX(cmd->X2()), y2 = AWorld.ConWY(cmd->Y2());
    const qint32 x3 = AWorld.ConWX(cmd->X3()), y3 = AWorld.ConWY(cmd->Y3());
    const qint32 x4 = AWorld.ConWX(cmd->X4()), y4 = AWorld.ConWY(cmd->Y4());
    const qint32 cx = x1 + (x2 - x1) / 2, cy = y1 + (y2 - y1) / 2;
    // Built ahead of the switch because arc, chord and pie all start with this element; the other
    // types ignore it.
    const QString arc = Element("ARCCTR", {cx, cy, cx - x4, cy - y4, cx - x3, cy - y3, (x2 - x1) / 2});
    switch (cmd->CommandType()) {
      // The centre, then one end of each axis: a box from (20, 40) to (80, 60) gives "ELLIPSE 0 0
      // -6000 0 0 2000;".
      case SymEllipse: ALines << Element("ELLIPSE", {cx, cy, x1, cy, cx, y1}); break;
      case SymRectangle: ALines << Element("RECT", {x1, y1, x2, y2}); break;
      case SymLine: ALines << Element("LINE", {x1, y1, x2, y2}); break;
      case SymPoly: {
        const TVClass_IntPoints2D* points = cmd->Points();
        const qint32 n = points->Count();
        // A filled chain of two points has no area and is written as a single line; one point
        // alone writes nothing.
        if (AFilled && n > 2) {
          QString s = QStringLiteral("POLYGON");
          for (qint32 k = 0; k < n; ++k)
            s += QStringLiteral(" %1 %2").arg(AWorld.ConWX(points->GetX(k))).arg(AWorld.ConWY(points->GetY(k)));
          ALines << s + u';';
        } else {
          // An open chain: the outline of the symbol does not close it.
          for (qint32 k = 1; k < n; ++k)
            ALines << Element("LINE", {AWorld.ConWX(points->GetX(k - 1)), AWorld.ConWY(points->GetY(k - 1)),
                                       AWorld.ConWX(points->GetX(k)), AWorld.ConWY(points->GetY(k))});
        }
        break;
      }
      case SymArc: ALines << arc; break;
      case SymChord: ALines << arc << Element("LINE", {x3, y3, x4, y4}); break;
      case SymPie: ALines << arc << Element("LINE", {x3, y3, cx, cy}) << Element("LINE", {x4, y4, cx, cy}); break;
      // A circle keeps its radius in X2, so that value is scaled as a length and not mapped as a
      // position: 25 becomes 5000.
      case SymCircle: ALines << Element("CIRCLE", {x1, y1, std::abs(AWorld.ConWS(cmd->X2()))}); break;
      default: break;
    }
  }
}

}  // namespace

// Appends one complete metafile to CGMLines without clearing what the list already holds.
void TVClass_BasicSymbol::CreateCGM(QStringList& CGMLines) const {
  const TWO_System world(0, 100, 100, 0, -10000, -10000, 10000, 10000, false, UnFit);
  CGMLines << QStringLiteral("BEGMF;") << QStringLiteral("BEGPIC \"%1\";").arg(SymbolName())
           << Element("vdcext", {-10000, -10000, 10000, 10000}) << QStringLiteral("BEGPICBODY;")
           << QStringLiteral("linewidth 2;");
  // The unfilled commands have to come first: INTSTYLE SOLID stays in force for the elements after
  // it.
  WriteCommands(EmptyDrawCommands(), false, world, CGMLines);
  if (FillDrawCommands()->Count() > 0) {
    CGMLines << QStringLiteral("INTSTYLE SOLID;");
    WriteCommands(FillDrawCommands(), true, world, CGMLines);
  }
  CGMLines << QStringLiteral("ENDPIC;") << QStringLiteral("ENDMF;");
}

void TVClass_SymbolLib::CreateCGM(const QString& RootFolder) const {
  const QString folder = IncludeTrailingPathDelimiter(RootFolder);
  // The call takes a file path, so a placeholder name stands behind the folder; the check after it
  // raises 2759 when the folder still does not exist.
  ForceFileDirectory(folder + QStringLiteral("x.cgm"));
  if (!FolderExists(folder)) throw EVardokError::CreateResFmt(2759, {folder});
  // The descriptor names the files; one that could lead out of the folder is refused.
  if (!IsPlainLibraryDescriptor(Descriptor()))
    throw EVardokError::CreateResFmt(1709, {folder + Descriptor()});
  for (qint32 i = 0; i < SymbolCount(); ++i) {
    const TVClass_BasicSymbol* symbol = Symbol(i);
    if (!symbol) continue;
    QStringList lines;
    symbol->CreateCGM(lines);
    // The number is padded to five digits, enough for 65535: symbol 7 of library ABC goes to
    // ABC_00007.cgm.
    const QString name = QStringLiteral("%1_%2.cgm").arg(Descriptor()).arg(symbol->SymbolNumber(), 5, 10, QLatin1Char('0'));
    StrSaveToFile(folder + name, StrListGetText(lines));
  }
}
