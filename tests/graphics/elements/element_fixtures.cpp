/*
 * Elements, groups and frames that answer from public fields a test fills in, and that note what
 * the framework asks of them in logs the test can read. The log pointers and callbacks are
 * optional and are checked before use; the logs belong to the test. A painting passes through
 * DrawToDevice, which either goes straight to IntDrawToDevice or takes the buffered road. The
 * functions at the end prepare the global state: InitElementTests works once per program, while
 * the sign registries are created and freed in pairs around a test.
 */
#include "element_fixtures.h"

#include "core/messages.h"
#include "core/vardok_error.h"
#include "drawing/default_libraries.h"
#include "drawing/device_context.h"
#include "drawing/palettes.h"
#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"
#include "drawing/world_system.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

// Each line repeats the base class that VARDOK_CLASS names in the header, so a change of base has
// to be made in both places.
VARDOK_IMPLEMENT_CLASS(TTestElement, TVClass_GraphicElementar, 0)
VARDOK_IMPLEMENT_CLASS(TTestGroup, TVClass_GraphicElementar, 0)
VARDOK_IMPLEMENT_CLASS(TTestFrame, TTestGroup, 0)
VARDOK_IMPLEMENT_CLASS(TTestGeneratingElement, TVClass_GraphicElementar, 0)
VARDOK_IMPLEMENT_CLASS(TTestRenderElement, TTestElement, 0)
VARDOK_IMPLEMENT_CLASS(TTestDepthFrame, TVClass_GraphicGroup, 0)
VARDOK_IMPLEMENT_CLASS(TTestDepthElement, TVClass_GraphicElementar, 0)

void TTestDepthFrame::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // CreateRuntime returns a pointer to the general base class. The cast is valid because the class
  // asked for is TVClass_ScaleParams itself, and release hands the ownership over to Scale.
  Scale = std::unique_ptr<TVClass_ScaleParams>(
      static_cast<TVClass_ScaleParams*>(TV_Vardok::CreateRuntime(TVClass_ScaleParams::StaticClass(), this).release()));
}

void TTestDepthFrame::FreeRuntimeData() {
  // The scale was created with this frame as its parent, so it goes before the inherited runtime
  // data is freed.
  Scale.reset();
  inherited::FreeRuntimeData();
}

void TTestDepthElement::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1);
  InitVardokClass<TV_Vardok>(2);
}

void TTestDepthElement::AfterInitProperties() {
  inherited::AfterInitProperties();
  Basic()->SetIdent(VLOT_DrawLog);
}

// Yields the sum and the largest of the picture thicknesses. Pictures from 0 to 2 and from 3 to 6
// give 5 and 3, as the gap between them is not counted; without pictures both are 0.
void TTestDepthElement::GetSumAndMae(double& SumM, double& Maecht) const {
  SumM = Maecht = 0;
  for (const auto& [top, bottom] : Pictures) {
    SumM += bottom - top;
    Maecht = std::max(Maecht, bottom - top);
  }
}

void TTestDepthElement::CalcDraw(TVDeviceContext* CalcDC) {
  // The name is logged before the exception can be thrown, so a failing element still shows up in
  // the order of calculation. The frame, in contrast, is notified only after the inherited
  // calculation has returned.
  if (CalcLog) CalcLog->push_back(Basic()->ElementName());
  if (FailCalculation) throw EVardokError::CreateStr(QStringLiteral("calculation of ") + Basic()->ElementName() + QStringLiteral(" failed"));
  inherited::CalcDraw(CalcDC);
  if (NotifyFrame) FrameCALC_ChildUpdated(IsMaster ? VLPU_Master : VLPU_NoMaster);
}

bool TTestDepthElement::CalculatePlace(TVDeviceContext*, const TWO_System&, qint32 PictIndex, double, qint32&) {
  Placed.emplace_back(PictIndex, ScreenRealPictureBegin, ScreenActTextEnd);
  // The text starts at the cursor or at the picture's top, whichever is lower on the page, and the
  // cursor never ends above ScreenActTextEnd. With the cursor at 100, a picture beginning at 120
  // and a TextHeight of 30 it moves to 150; if ScreenActTextEnd is 180, it moves on to 180.
  ScreenActTextBegin = std::max(ScreenActTextBegin, ScreenRealPictureBegin) + TextHeight;
  ScreenActTextBegin = std::max(ScreenActTextBegin, ScreenActTextEnd);
  return true;
}

void TTestElement::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1);
  InitVardokClass<TV_Vardok>(2);
}

bool TTestElement::CheckDraw(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                             TVL_DrawOptions& DrawOpt) {
  // Runs before the inherited check and gets the options by reference, so a test can both inspect
  // and change what that check works with.
  if (OnCheckDraw) OnCheckDraw(DrawOpt);
  return inherited::CheckDraw(DrawDC, ParentClass, World, DrawOpt);
}

void TTestElement::DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                TVL_DrawOptions& DrawOpt) {
  // The direct road paints without looking at CalcOK. On the buffered road a failed calculation
  // leaves at most the error box, and this method then adds nothing to the logs.
  if (Road == TTestRoad::Direct) {
    IntDrawToDevice(DrawDC, ParentClass, World, DrawOpt);
    return;
  }
  if (!CalcOK) {
    if (DrawOptionsShowNoData(DrawOpt)) DrawErrorFaks(DrawDC, World, 0xFF0000);
    return;
  }
  EMFDrawToDevice(DrawDC, ParentClass, World, DrawOpt);
}

void TTestElement::IntDrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                   TVL_DrawOptions& DrawOpt) {
  // Logs and callback come before the test for colour and device, so a painting is counted even
  // when nothing is filled or DrawDC is null.
  if (DrawLog) DrawLog->push_back(Basic()->ElementName());
  if (ParentLog) ParentLog->push_back(ParentClass);
  if (OnDraw) OnDraw(DrawOpt);
  if (FillColor < 0 || !DrawDC) return;
  const TDCKeep keep(*DrawDC);
  DrawDC->SelectPen(TDCPen::Null());
  DrawDC->SelectBrush(TDCBrush::Solid(quint32(FillColor)));
  World.Rectangle(*DrawDC, ExtR);
}

void TTestGeneratingElement::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1);
  InitVardokClass<TV_Vardok>(2);
}

void TTestGeneratingElement::DRAW_GetElementList(TV_Vardok* ElementList, const TWO_System&, quint8 Layer) {
  for (const QRect& r : Generated) {
    auto* e = ElementList->AddClassToCollection<TTestElement>();
    e->Basic()->SetElementName(QStringLiteral("generated"));
    e->Basic()->SetLayer(Layer);
    e->SetElementRectangle(r);
    e->FillColor = GeneratedColor;
    e->DrawLog = DrawLog;
    e->ParentLog = ParentLog;
    // Overwritten in each round, so it holds what the last generated element found; with an empty
    // Generated it keeps its former value.
    GraphicOfGenerated = e->Graphic();
  }
}

void TTestGroup::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1);
  // GetGroupObjects reads child 2 as a TVClass_GraphicObjects, so number and class must match
  // here.
  InitVardokClass<TVClass_GraphicObjects>(2);
}

// Returns the first member of the kind in list order and ignores the layer name; null when there
// is none.
TVClass_GraphicElementar* TTestGroup::GroupFIND_ElementByIdent(quint8 AKind, const QString&) const {
  for (qint32 i = 0; i < GetGroupObjects()->Count(); ++i)
    if (TVClass_GraphicElementar* e = GetGroupObjects()->Element(i); e->Basic()->Ident() == AKind) return e;
  return nullptr;
}

bool TTestFrame::DATA_FrameObjectINVIDs(qint32 AObjectIndex, QString& AObjectINVID, QString& AMesPointINVID) const {
  // A measuring point takes the place of the object's own ID. With ObjectIDs A, B and MesPointIDs
  // "", M1, index 0 gives A and false, while index 1 gives M1 in both results and true. An index
  // outside a list reads as an empty string.
  AMesPointINVID = MesPointIDs.value(AObjectIndex);
  AObjectINVID = AMesPointINVID.isEmpty() ? ObjectIDs.value(AObjectIndex) : AMesPointINVID;
  return !AMesPointINVID.isEmpty();
}

QString TTestFrame::DATA_GetMessPointNameHint(quint8 ADataSourceType, qint32 AObjectIndex, qint32 AMesPointIndex) const {
  return QStringLiteral("%1/%2/%3").arg(ADataSourceType).arg(AObjectIndex).arg(AMesPointIndex);
}

TVClass_LoadedVardokObject* TTestFrame::DATA_GetObject(qint32 AObjectIndex) const {
  return AObjectIndex >= 0 && size_t(AObjectIndex) < Objects.size() ? Objects[size_t(AObjectIndex)] : nullptr;
}

TVClass_LoadedVardokObject* TTestFrame::DATA_TryLoadLocation(const QString& AProjectID, qint32 ALocationID) {
  // Notes the request, then answers with the first object whatever was asked for, or null when
  // Objects is empty.
  Asked << AProjectID + u'/' + QString::number(ALocationID);
  return DATA_GetObject(0);
}

TVClass_VQSingleQuery* TTestFrame::DATA_GetSourceQuery(const QString& ASourceName) const {
  for (const auto& [name, query] : SourceQueries)
    if (name == ASourceName) return query;
  return nullptr;
}

bool TTestFrame::DATA_FrameAlignElevation(double& AElevation) const {
  Asked << QStringLiteral("elevation");
  // The elevation is handed out even when the result is false, so the return value alone tells
  // whether to align by it.
  AElevation = AlignElevation;
  return AlignsByElevation;
}

TTestElement* AddElement(TVClass_GraphicObjects* AList, quint8 AKind, const QString& AName, QRect ARect,
                         quint8 ALayer) {
  return AddKind<TTestElement>(AList, AKind, AName, ARect, ALayer);
}

TTestGroup* AddGroup(TVClass_GraphicObjects* AList, const QString& AName, QRect ARect, quint8 ALayer) {
  return AddKind<TTestGroup>(AList, VLOT_GraphicGroup, AName, ARect, ALayer);
}

QStringList Names(const std::vector<TVClass_GraphicElementar*>& AElements) {
  QStringList names;
  // A null entry becomes "-", which keeps the positions of the names equal to those in the walk.
  for (const TVClass_GraphicElementar* e : AElements) names << (e ? e->Basic()->ElementName() : QStringLiteral("-"));
  return names;
}

QStringList TRecordingDC::Named(const QString& AName) const {
  QStringList named;
  // Compares the whole first word of a recorded line, so a name that merely begins alike does not
  // match.
  for (const QString& c : Calls)
    if (c.section(QLatin1Char(' '), 0, 0) == AName) named << c;
  return named;
}

void InitElementTests() {
  static bool done = false;
  if (done) return;
  done = true;
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  LoadMessageTables();
  // Set only on the first call: a test that switches the language has to switch it back, as later
  // calls return early.
  CurrentUILanguage = gstr_english;
}

void CreateDefaultSignRegistries(const QString& AFolder) {
  CreateGlobalPalettes();
  // Both libraries are written before the registries are created over the folder, so that their
  // files are already there.
  CreateDefaultSignLib()->SaveVardokClassToFile(AFolder + QStringLiteral("VARDDEF.SGN"));
  CreateDefaultSymbolLib()->SaveVardokClassToFile(AFolder + QStringLiteral("VARDDEF.SYM"));
  CreateSymbolRegistry(AFolder);
  CreateSignRegistry(AFolder, QString());
}

// Frees in the reverse order of creation, with the palettes last.
void FreeDefaultSignRegistries() {
  FreeSignRegistry();
  FreeSymbolRegistry();
  FreeGlobalPalettes();
}
