/*
 * Stores how an area is filled and converts that description to and from the plain records
 * TLegendSign and TDrawSign. A graphic sign holds two children: the sign definitions, made of
 * numbered single signs and additional signs, and the colours. The setters clear the definitions
 * first and then fill them, so nothing of an earlier sign shows through. The queries at the end
 * derive everything from sign type, main sign 1, help sign and colours. InitProperties must have
 * created the children before any of these methods runs, because most of them use the children
 * without a null test.
 */
#include "drawing/graphic_sign.h"

#include <algorithm>

#include "drawing/sign_libraries.h"
#include "framework/persistent/vardok_files.h"

// The property numbers here are the ones the accessors and InitProperties use, so a number changed
// here must change there too. In the merged sign the index arithmetic also needs 3 to 6 and 8 to
// 11 to stay unbroken runs.
VARDOK_IMPLEMENT_CLASS(TVClass_SingleSign, TV_Vardok, 100,
                       {1, "Index", "TV_PropertyWord16"},
                       {2, "Intensity", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_MergedSign, TV_Vardok, 101,
                       {1, "SignType", "TV_PropertyByte"},
                       {2, "SignTab", "TV_PropertyString"},
                       {3, "MainSign1", "TVClass_SingleSign"},
                       {4, "MainSign2", "TVClass_SingleSign"},
                       {5, "MainSign3", "TVClass_SingleSign"},
                       {6, "MainSign4", "TVClass_SingleSign"},
                       {7, "HelpSign", "TVClass_SingleSign"},
                       {8, "AddSign1", "TV_PropertyWord16"},
                       {9, "AddSign2", "TV_PropertyWord16"},
                       {10, "AddSign3", "TV_PropertyWord16"},
                       {11, "AddSign4", "TV_PropertyWord16"})
VARDOK_IMPLEMENT_CLASS(TVClass_SignColors, TV_Vardok, 102,
                       {1, "UserDefined", "TV_PropertyByte"},
                       {2, "BackColor", "TV_PropertyInt32"},
                       {3, "SignColor", "TV_PropertyInt32"},
                       {4, "Transparent", "TV_PropertyByte"},
                       {5, "PenWidth", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_GraphicSign, TV_Vardok, 103,
                       {1, "SignDefs", "TVClass_MergedSign"},
                       {2, "Colors", "TVClass_SignColors"})
VARDOK_IMPLEMENT_CLASS(TVFrame_SimpleVectorSign, TVClass_GraphicSign, 0)

void TVClass_SingleSign::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  if (InitProperty<TV_PropertyByte>(2)) SetIntensity(1);
}

void TVClass_SingleSign::AfterInitProperties() {
  inherited::AfterInitProperties();
  // An out-of-range value is reset, not clamped: 7 becomes 1, not 5.
  if (Intensity() == 0 || Intensity() > 5) SetIntensity(1);
}

void TVClass_MergedSign::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  if (InitProperty<TV_PropertyString>(2)) SetSignTab(DefaultSignTable);
  // Slots 3 to 6 are the main signs and slot 7 is the help sign; Clear uses all five without a
  // null test.
  for (quint8 i = 3; i <= 7; ++i) InitVardokClass<TVClass_SingleSign>(i);
  for (qint32 i = 8; i <= 11; ++i) InitProperty<TV_PropertyWord16>(i);
}

TVClass_SingleSign* TVClass_MergedSign::MainSign(qint32 Idx) const {
  // Position 1 maps to slot 3 and position 4 to slot 6. Position 0 or 5 falls back to slot 3, so
  // the help sign in slot 7 can't be reached by a wrong index.
  return GetObjectAs<TVClass_SingleSign>(Idx >= 1 && Idx <= 4 ? Idx + 2 : 3);
}

// Counts the used positions, not the highest one: signs at positions 1 and 3 give 2.
qint32 TVClass_MergedSign::MainSignC() const {
  qint32 n = 0;
  for (qint32 i = 1; i <= 4; ++i)
    if (const TVClass_SingleSign* s = MainSign(i); s && s->Index() != 0) ++n;
  return n;
}

// Position 1 is property 8 and position 4 is property 11; position 9 reads property 8.
quint16 TVClass_MergedSign::GetAddSign(qint32 Idx) const { return GetPVWord16((Idx >= 1 && Idx <= 4 ? Idx : 1) + 7); }

void TVClass_MergedSign::SetAddSign(qint32 Idx, quint16 ASign) { SetPVWord16((Idx >= 1 && Idx <= 4 ? Idx : 1) + 7, ASign); }

qint32 TVClass_MergedSign::AddSignC() const {
  qint32 n = 0;
  for (qint32 i = 1; i <= 4; ++i)
    if (GetAddSign(i) != 0) ++n;
  return n;
}

void TVClass_MergedSign::Clear() {
  for (qint32 i = 1; i <= 4; ++i) {
    MainSign(i)->SetIndex(0);
    MainSign(i)->SetIntensity(1);
    SetAddSign(i, 0);
  }
  GetHelpSign()->SetIndex(0);
  GetHelpSign()->SetIntensity(1);
}

void TVClass_SignColors::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  if (InitProperty<TV_PropertyInt32>(2)) SetBackColor(0xFFFFFF);
  InitProperty<TV_PropertyInt32>(3);
  InitProperty<TV_PropertyByte>(4);
  InitProperty<TV_PropertyByte>(5);
}

void TVClass_GraphicSign::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_MergedSign>(1, 1);
  InitVardokClass<TVClass_SignColors>(2, 2);
}

namespace {
// Whether any ancestor is of one of the classes (they live in the layers above, so
// they are known by name).
bool InsideClassNamed(const TV_Vardok* AObject, std::initializer_list<const char*> ANames) {
  // The search starts at the parent, so the sign's own class never counts. Names are compared
  // exactly, so a class derived from a listed one matches only if its own name is listed.
  for (const TV_Vardok* p = AObject->ParentVardok; p; p = p->ParentVardok)
    for (const char* name : ANames)
      if (p->ClassName() == QLatin1String(name)) return true;
  return false;
}
}  // namespace

// The first matching test wins: a sign with both a report layout and a layer query above it gets
// text 1009.
QString TVClass_GraphicSign::GetUserClassName() const {
  if (InsideClassNamed(this, {"TVClass_VReportHeader", "TVClass_ReportLayout"})) return GetMsgText(1009);
  if (InsideClassNamed(this, {"TVClass_LogLayerSingleQuery", "TVClass_SVQ_Folge", "TVClass_SVQ_Layer", "TVClass_SVQ_Paket"}))
    return GetMsgText(1561);
  if (InsideClassNamed(this, {"TVClass_ReportGrainConfigA", "TVClass_ReportGrainConfigF"})) return GetMsgText(3593);
  return GetMsgText(3085);
}

// The list is that of the layer queries plus the symbol, so a sign in a symbol gets the simple
// editor although GetUserClassName has no case for symbols.
TV_VardokClass TVClass_GraphicSign::GetFrameClass(TV_Vardok* ReferenzType) const {
  if (InsideClassNamed(this, {"TVClass_LogLayerSingleQuery", "TVClass_SVQ_Folge", "TVClass_SVQ_Layer",
                              "TVClass_SVQ_Paket", "TVClass_GraphicSymbol"}))
    return TVFrame_SimpleVectorSign::StaticClass();
  return inherited::GetFrameClass(ReferenzType);
}

void TVClass_GraphicSign::ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) {
  // Any other insert option, or a null source, leaves the sign unchanged.
  if (InsertOption != tclpo_PasteClass || !ClipClass) return;
  AssignClass(ClipClass);
  // The simple editor shows the sign without its two children.
  if (GetFrameClass(nullptr) == TVFrame_SimpleVectorSign::StaticClass()) {
    if (TV_Vardok* defs = GetSignDefs()) defs->SortID = 0;
    if (TV_Vardok* colors = GetColors()) colors->SortID = 0;
  }
}

void TVClass_GraphicSign::SetVectorSign(const QString& ASignTab, qint32 ASignIdx, qint32 ASignCol, qint32 ASignBCol,
                                        qint32 ASignIdx2) {
  TVClass_MergedSign* d = GetSignDefs();
  d->Clear();
  d->SetSignTab(ASignTab);
  d->SetSignType(FTVL_Vector);
  d->MainSign(1)->SetIndex(quint16(ASignIdx));
  d->MainSign(1)->SetIntensity(1);
  d->MainSign(2)->SetIndex(quint16(ASignIdx2));
  // With ASignIdx 12 and ASignIdx2 0, sign 12 stands alone at intensity 1; with ASignIdx2 7, signs
  // 12 and 7 both get intensity 3.
  if (ASignIdx2 != 0) {
    d->MainSign(1)->SetIntensity(3);
    d->MainSign(2)->SetIntensity(3);
  }
  // Transparency and pen width keep their earlier values.
  TVClass_SignColors* c = GetColors();
  c->SetBackColor(ASignBCol);
  c->SetSignColor(ASignCol);
  c->SetUserDefined(true);
}

qint32 TVClass_GraphicSign::MainSignIndex() const { return GetSignDefs()->MainSign(1)->Index(); }

void TVClass_GraphicSign::BuildFromLegendSign(const QString& ASignTab, const TLegendSign& ALegendSign) {
  SetVectorSign(ASignTab, ALegendSign.SignIndex1, qint32(ALegendSign.SignColor), qint32(ALegendSign.BackColor),
                ALegendSign.SignIndex2);
}

void TVClass_GraphicSign::BuildFromDrawSign(const TDrawSign& ADrawSign) {
  TVClass_MergedSign* d = GetSignDefs();
  // Positions beyond the record's counts are not written below, so they stay empty only because of
  // this call.
  d->Clear();
  // The record counts from 0 and the positions from 1. A count above 4 is cut to 4, since
  // MainSign(5) would overwrite position 1.
  for (qint32 i = 0; i < std::min<qint32>(ADrawSign.MainSignC, 4); ++i) {
    d->MainSign(i + 1)->SetIndex(quint16(ADrawSign.MainSign[size_t(i)].Index));
    d->MainSign(i + 1)->SetIntensity(ADrawSign.MainSign[size_t(i)].Quantity);
  }
  d->GetHelpSign()->SetIndex(quint16(ADrawSign.SubSign.Index));
  d->GetHelpSign()->SetIntensity(ADrawSign.SubSign.Quantity);
  TVClass_SignColors* c = GetColors();
  c->SetBackColor(qint32(ADrawSign.BackColor));
  c->SetSignColor(qint32(ADrawSign.SignColor));
  c->SetTransparent(ADrawSign.Transparent);
  c->SetUserDefined(true);
  for (qint32 i = 0; i < std::min<qint32>(ADrawSign.AddSignC, 4); ++i) d->SetAddSign(i + 1, quint16(ADrawSign.AddSign[size_t(i)]));
}

// Sign type, library, pen width and the user-defined mark are not part of the result, so a sign
// rebuilt from it keeps its own type and library.
TDrawSign TVClass_GraphicSign::GetDrawSign() const {
  const TVClass_MergedSign* d = GetSignDefs();
  TDrawSign r;
  for (qint32 i = 0; i < 4; ++i) {
    r.MainSign[size_t(i)].Index = d->MainSign(i + 1)->Index();
    r.MainSign[size_t(i)].Quantity = d->MainSign(i + 1)->Intensity();
  }
  r.MainSignC = quint8(d->MainSignC());
  r.SubSign.Index = d->GetHelpSign()->Index();
  r.SubSign.Quantity = d->GetHelpSign()->Intensity();
  const TVClass_SignColors* c = GetColors();
  r.BackColor = quint32(c->BackColor());
  r.SignColor = quint32(c->SignColor());
  r.Transparent = c->Transparent();
  // The counts assume signs filled from the first position on: the first entries go.
  r.AddSignC = d->AddSignC();
  for (qint32 i = 0; i < r.AddSignC; ++i) r.AddSign[size_t(i)] = d->GetAddSign(i + 1);
  return r;
}

// For a vector sign the background alone decides, even when main sign 1 is 0. Other types also
// need a main sign 1.
bool TVClass_GraphicSign::HasSolidHatch() const {
  if (GetSignDefs()->GetSignType() == FTVL_Vector) return !GetColors()->Transparent();
  return MainSignIndex() != 0 && !GetColors()->Transparent();
}

// A vector sign is never empty here, whatever its index, and main signs 2 to 4 are not looked at.
bool TVClass_GraphicSign::IsEmptySign() const {
  return GetSignDefs()->GetSignType() == FTVL_Brush && MainSignIndex() == 0;
}

// A help sign is enough for any type. A brush sign with main sign 1 at 0 and help sign 5 therefore
// answers true both here and in IsEmptySign.
bool TVClass_GraphicSign::HasVectorSign() const {
  return (GetSignDefs()->GetSignType() == FTVL_Vector && MainSignIndex() != 0) || GetSignDefs()->GetHelpSign()->Index() != 0;
}

qint32 TVClass_GraphicSign::GetMasterColor() const {
  return GetSignDefs()->GetSignType() == FTVL_Vector ? GetColors()->BackColor() : GetColors()->SignColor();
}
