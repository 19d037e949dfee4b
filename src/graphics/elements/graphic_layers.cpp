/*
 * Keeps a graphic's named layers as a stored list and condenses them into three flag tables
 * indexed by layer number. Searches by number or name walk the list from the front and take the
 * first match, and the tables follow the same rule, so list order matters when numbers repeat. A
 * layer's setters change only its stored properties; after a change of number or options,
 * CreateVisTab has to run before the tables show it.
 */
#include "graphics/elements/graphic_layers.h"

#include "core/messages.h"
#include "core/sql_values.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_files.h"

VARDOK_IMPLEMENT_CLASS(TVClass_Layer, TV_Vardok, 156,
                       {1, "Number", "TV_PropertyByte"},
                       {2, "Name", "TV_PropertyString"},
                       {3, "Options", "TV_PropertyInt32"},
                       {4, "PageVisibility", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_Layers, TV_Vardok, 157, {0, "Layer", "TVClass_Layer"})
VARDOK_IMPLEMENT_CLASS(TVClass_GraphicLayers, TV_Vardok, 158,
                       {1, "Layers", "TVClass_Layers"},
                       {2, "ActLayer", "TV_PropertyByte"},
                       {3, "UseAllLayers", "TV_PropertyBoolean"})

// ---- One layer -----------------------------------------------------------------------------

void TVClass_Layer::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
  // The default 1 sets only bit 0, lyo_Visible: a layer starts visible, on screen and printed,
  // since the latter two are stored as negative flags.
  if (InitProperty<TV_PropertyInt32>(3)) SetPVInt32(3, 1);
  if (InitProperty<TV_PropertyByte>(4)) SetPVByte(4, vglpvi_AllPages);
}

void TVClass_Layer::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  ObjCount = 0;
}

// The first option that applies picks the icon, so a section object layer that is also kept off
// the screen gets 167, not 195.
qint32 TVClass_Layer::GetImageIndex() const {
  if (SectionObjectLayer()) return 167;
  if (SitePlanLayer()) return 94;
  if (EmbeddedLayoutLayer()) return 482;
  if (NoScreen()) return 195;
  if (NoPrinter()) return 354;
  return -1;
}

void TVClass_Layer::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

TVardokVariant TVClass_Layer::GetSortValue() const { return TVardokVariant(Name()); }

bool TVClass_Layer::CollectionCompareItemID(QString& ID) {
  ID = Name();
  return true;
}

// With options 1, setting lyo_NoPrinter adds bit value 4 and gives 5; clearing lyo_Visible then
// leaves 4. The other bits stay as they were.
void TVClass_Layer::SetOption(TVL_LayerOption ABit, bool V) {
  const quint32 bit = quint32(1) << ABit;
  SetOptions(qint32(V ? quint32(Options()) | bit : quint32(Options()) & ~bit));
}

QString TVClass_Layer::DXFName() const { return StrToIdentifier30(Name()); }

// ---- The layer list ------------------------------------------------------------------------

void TVClass_Layers::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_Layer::StaticClass());
}

void TVClass_Layers::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (Count() == 0) {
    auto* layer = AddClassToCollection<TVClass_Layer>();
    layer->SetNumber(1);
    layer->SetName(GetMsgText(1079));
  }
  SortUp(false);
  CreateVisTab();
}

void TVClass_Layers::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

void TVClass_Layers::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_Layer::StaticClass();
}

// LayerNumber is wider than the stored byte, so a value outside 0..255 matches nothing and gives
// -1.
qint32 TVClass_Layers::IdxByNumber(qint32 LayerNumber) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_Layer* l = Layer(i); l && l->Number() == LayerNumber) return i;
  return -1;
}

TVClass_Layer* TVClass_Layers::ByNumber(qint32 LayerNumber) const {
  const qint32 i = IdxByNumber(LayerNumber);
  return i < 0 ? nullptr : Layer(i);
}

QString TVClass_Layers::NameByNumber(qint32 LayerNumber) const {
  const TVClass_Layer* l = ByNumber(LayerNumber);
  return l ? l->Name() : QString();
}

TVClass_Layer* TVClass_Layers::FindLayer(const QString& AName) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_Layer* l = Layer(i); l && l->Name().compare(AName, Qt::CaseInsensitive) == 0) return l;
  return nullptr;
}

bool TVClass_Layers::NumberByName(const QString& AName, qint32& LayerNumber) const {
  const TVClass_Layer* l = FindLayer(AName);
  if (!l) return false;
  LayerNumber = l->Number();
  return true;
}

qint32 TVClass_Layers::NumberByName(const QString& AName) const {
  qint32 n = -1;
  NumberByName(AName, n);
  return n;
}

quint8 TVClass_Layers::GetFirstFree() const {
  std::array<bool, 256> used{};
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_Layer* l = Layer(i)) used[l->Number()] = true;
  // The counter is wider than a byte because a quint8 would wrap from 255 to 0 and never end the
  // loop. With 1, 2 and 4 in use the result is 3.
  for (qint32 n = 1; n <= 255; ++n)
    if (!used[n]) return quint8(n);
  return 0;
}

// Numbers without a layer end up not visible, yet allowed on screen and printer, so for them only
// LayerVisTab says no.
void TVClass_Layers::CreateVisTab() {
  // Layer number 0 is never visible, whatever layer carries it.
  LayerVisTab[0] = false;
  LayerScreenTab[0] = LayerPrinterTab[0] = true;
  for (qint32 n = 1; n <= 255; ++n) {
    LayerVisTab[n] = false;
    LayerScreenTab[n] = LayerPrinterTab[n] = true;
  }
  // One pass over the list (a section adds a layer per object, each time rebuilding the
  // tables); the first layer of a number decides, as a search by number finds it.
  std::array<bool, 256> taken{};
  // Marking 0 as taken makes the loop pass over a layer numbered 0, which keeps the entries set
  // above.
  taken[0] = true;
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_Layer* l = Layer(i);
    if (!l || taken[l->Number()]) continue;
    const quint8 n = l->Number();
    taken[n] = true;
    LayerVisTab[n] = l->Visible();
    LayerScreenTab[n] = !l->NoScreen();
    LayerPrinterTab[n] = !l->NoPrinter();
  }
}

// Does not look for an existing layer of that name; LayerNeeded does so first. The number is
// chosen before the item joins the list, so only the earlier layers count as used.
TVClass_Layer* TVClass_Layers::AddNewLayer(const QString& AName) {
  const quint8 number = GetFirstFree();
  auto* layer = AddClassToCollection<TVClass_Layer>();
  layer->SetNumber(number);
  layer->SetName(AName);
  SortUp(false);
  CreateVisTab();
  return layer;
}

TVClass_Layer* TVClass_Layers::LayerNeeded(const QString& AName) {
  TVClass_Layer* l = FindLayer(AName);
  return l ? l : AddNewLayer(AName);
}

void TVClass_Layers::DeleteLayer(qint32 ALayerNumber) {
  if (const TVClass_Layer* l = ByNumber(ALayerNumber)) FreeCollectionItem(l);
}

bool TVClass_Layers::IsSpecialLayer(qint32 LayerNumber, qint32 Option) const {
  const TVClass_Layer* l = ByNumber(LayerNumber);
  // The range test comes before the shift because shifting a 32-bit value by a negative count or
  // by 32 and more is undefined. Options 9 has bits 0 and 3 set: option 3 gives true, option 1
  // false.
  return l && Option >= 0 && Option < 32 && ((quint32(l->Options()) >> Option) & 1);
}

qint32 TVClass_Layers::CountQVCLayers() const {
  qint32 n = 0;
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_Layer* l = Layer(i); l && l->QuickSetting()) ++n;
  return n;
}

// ---- Layer settings of a graphic ------------------------------------------------------------------

void TVClass_GraphicLayers::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Layers>(1);
  // Number 1 is also what an empty layer list gives its default layer, so the two defaults fit
  // together.
  if (InitProperty<TV_PropertyByte>(2)) SetPVByte(2, 1);
  if (InitProperty<TV_PropertyByte>(3)) SetPVBoolean(3, false);
}

void TVClass_GraphicLayers::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  IsQVC = false;
}

void TVClass_GraphicLayers::InitHelp() { SetHelpClassID(2404); }

QString TVClass_GraphicLayers::GetUserClassName() const { return GetMsgText(1083); }

void TVClass_GraphicLayers::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

// Visible is applied to a layer that already existed too, not just to a new one.
TVClass_Layer* TVClass_GraphicLayers::LayerNeeded(const QString& AName, bool Visible, bool Activate) {
  TVClass_Layers* layers = GetLayers();
  TVClass_Layer* layer = layers->LayerNeeded(AName);
  layer->SetVisible(Visible);
  // Needed even after a layer was added: AddNewLayer built the tables while the layer still had
  // its default options, so with Visible false the entry would stay true.
  layers->CreateVisTab();
  if (Activate) SetActLayer(layer->Number());
  return layer;
}
