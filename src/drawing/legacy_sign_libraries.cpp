// Sign and symbol libraries of the older record form become the current library
// objects: the libraries call these converters for a stored major version below 2.
#include "drawing/legacy_sign_libraries.h"

#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/legacy/legacy_symbols.h"

namespace {

// Appends to the target without clearing it, keeping the order of the records.
void ConvertCommands(const TColl* ASource, TVClass_BasicDrawCommands* ATarget) {
  for (const TSymBase* item : CollItems<TSymBase>(ASource)) {
    // The command is added before its coordinates are looked at, so a record that fits none of the
    // branches still becomes a command, only without points.
    TVClass_BasicDrawCommand* c = ATarget->AddCommand(TSymDrawType(item->DrawType));
    TVClass_IntPoints2D* p = c->Points();
    const quint8 t = item->DrawType;
    // Both the record's class and its type code must fit. The code picks the shape, the class
    // tells which coordinate fields exist: two points here, a free number for a polygon, four for
    // arc to pie.
    if (const auto* r = dynamic_cast<const TSymCiRect*>(item); r && (t <= SymLine || t == SymCircle) && t > 0) {
      p->AddPoint(r->X1, r->Y1);
      p->AddPoint(r->X2, r->Y2);
    } else if (const auto* poly = dynamic_cast<const TSymPoly*>(item); poly && t == SymPoly) {
      for (const QPoint& pt : poly->PPolP) p->AddPoint(pt.x(), pt.y());
    } else if (const auto* a = dynamic_cast<const TSymArc*>(item); a && t >= SymArc && t <= SymPie) {
      p->AddPoint(a->X1, a->Y1);
      p->AddPoint(a->X2, a->Y2);
      p->AddPoint(a->X3, a->Y3);
      p->AddPoint(a->X4, a->Y4);
    }
  }
}

// One root object of the record form from the stream's start, read with 8-bit texts.
template <class T>
std::unique_ptr<T> ReadRoot(TVardokStream& S) {
  RegisterLegacyStreamClasses();
  S.SetPosition(0);
  // Must be alive while GetAs reads, since it sets how texts are decoded; it ends with the
  // function.
  TStreamStringFormatScope legacyTexts(0);
  TSReader R(S);
  std::unique_ptr<T> root = GetAs<T>(R);
  // A null root never reaches the converters, which use the result untested.
  if (!root) throw EVardokError::CreateRes(1631);
  return root;
}

}  // namespace

void ConvertLegacySignLib(TVardokStream& S, TVClass_SignLib& ALib) {
  // The whole record is read before ALib is touched, so an exception in reading leaves the library
  // as it was.
  const std::unique_ptr<TAllSgn> old = ReadRoot<TAllSgn>(S);
  ALib.SetDescriptor(old->Descriptor);
  ALib.SetDisplayName(old->DisplayName);
  // Old entries go first, so the converted signs replace them and do not mix with them.
  ALib.Signs()->FreeAll();
  for (const TSgnDraw* d : CollItems<TSgnDraw>(old->Signaturen.get())) {
    auto* sign = ALib.Signs()->AddClassToCollection<TVClass_BasicSign>();
    sign->SetSignNumber(quint16(d->SgnNumb));
    sign->SetSignName(d->SgnName);
    sign->SetSignType(TSgnDrawType(d->SgnType));
    sign->SetBKColor(qint32(d->SgnBkCol));
    sign->SetSYColor(qint32(d->SgnVwCol));
    sign->SetSignHWide(quint16(d->SgnHWide));
    sign->SetSignVWide(quint16(d->SgnVWide));
    // The stored corners as they stand (the record keeps right and bottom themselves).
    sign->DrawExt()->SetRect(d->DrawExt.left(), d->DrawExt.top(), d->DrawExt.right(), d->DrawExt.bottom());
    // Each sign has three slots, each with a full and an empty drawing; the flag true selects the
    // full one.
    for (qint32 i = 0; i < 3; ++i) {
      ConvertCommands(d->FullDraw[i].get(), sign->GetCommands(i, true));
      ConvertCommands(d->EmptyDraw[i].get(), sign->GetCommands(i, false));
    }
  }
}

void ConvertLegacySymbolLib(TVardokStream& S, TVClass_SymbolLib& ALib) {
  const std::unique_ptr<TAllSym> old = ReadRoot<TAllSym>(S);
  ALib.SetDescriptor(old->Descriptor);
  ALib.SetDisplayName(old->DisplayName);
  ALib.Symbols()->FreeAll();
  for (const TSymDraw* d : CollItems<TSymDraw>(old->Symbole.get())) {
    // A symbol has no slots, just one full and one empty drawing. Command coordinates are copied
    // as numbers, so they do not depend on the old record, which is freed on return.
    TVClass_BasicSymbol* s = ALib.AddSymbol(quint16(d->SymNumb), d->SymName);
    ConvertCommands(d->FullDraw.get(), s->FillDrawCommands());
    ConvertCommands(d->EmptyDraw.get(), s->EmptyDrawCommands());
  }
}
