/*
 * Registers one sheet size and the list of sizes with the class framework, and fills such a list
 * with a fixed table of built-in sheets. The table goes through the same add method that callers
 * use for a single sheet, so both kinds of item are built alike. Nothing here adds the built-in
 * sheets by itself: a new list holds none until they are asked for.
 */
#include "graphics/document/paper_sizes.h"

#include "core/messages.h"
#include "model/framework/tv_property.h"

// The numbers are the child indexes that InitProperties and the accessors in the header use, so
// the three must change together.
VARDOK_IMPLEMENT_CLASS(TVClass_PaperSize, TV_Vardok, 1051,
                       {1, "Name", "TV_PropertyString"},
                       {2, "Width", "TV_PropertyReal"},
                       {3, "Height", "TV_PropertyReal"},
                       {4, "GUnit", "TV_PropertyString"},
                       {5, "IsUserDefined", "TV_PropertyByte"},
                       {6, "IsInGraphic", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_PaperSizes, TV_Vardok, 1052,
                       {0, "PaperSize", "TVClass_PaperSize"})

namespace {

struct TSystemPaperSize {
  const char* Name;
  double Width;   // cm
  double Height;  // cm
};

// The built-in sheets, in the order they are offered.
constexpr TSystemPaperSize kSystemPaperSizes[] = {
    {"A0", 84.1, 118.9},
    {"A1", 59.4, 84.1},
    {"A2", 42, 59.4},
    {"A3", 29.7, 42},
    {"A4", 21, 29.7},
    {"A5", 14.8, 21},
    {"A6", 10.5, 14.8},
    {"A7", 7.4, 10.5},
    {"A8", 5.2, 7.4},
    {"A9", 3.7, 5.2},
    {"A10", 2.6, 3.7},
    {"Extra", 30.48, 47.52},
    {"Tabloid", 27.94, 43.18},
    {"Legal", 21.59, 35.56},
    {"Legal 13", 21.59, 33.02},
    {"Letter", 21.59, 27.94},
    {"Executive", 18.41, 26.67},
    {"Statement", 13.97, 21.59},
    {"Commercial #10", 10.48, 24.13},
    {"Monarch", 9.84, 19.05},
    {"5 x 7 Card", 12.7, 17.78},
    {"4 x 6 Card", 10.16, 15.24},
};

}  // namespace

// A default is set only where InitProperty returns true. A sheet starts as 5 x 5 cm, not user
// defined.
void TVClass_PaperSize::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyString>(1)) SetPVString(1, GetMsgText(4721));
  if (InitProperty<TV_PropertyReal>(2)) SetPVReal(2, 5);
  if (InitProperty<TV_PropertyReal>(3)) SetPVReal(3, 5);
  if (InitProperty<TV_PropertyString>(4)) SetPVString(4, QStringLiteral("cm"));
  if (InitProperty<TV_PropertyByte>(5)) SetPVBoolean(5, false);
  if (InitProperty<TV_PropertyByte>(6)) SetPVBoolean(6, false);
}

void TVClass_PaperSizes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_PaperSize::StaticClass());
}

void TVClass_PaperSizes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_PaperSize::StaticClass();
}

// Null when the item at Index is not a paper size.
TVClass_PaperSize* TVClass_PaperSizes::PaperSize(qint32 Index) const {
  return dynamic_cast<TVClass_PaperSize*>(CollectionItemClass(Index));
}

// Only name, width and height are set; the unit stays "cm" and both flags stay false, so a user's
// own size needs SetIsUserDefined(true) afterwards.
TVClass_PaperSize* TVClass_PaperSizes::AddPaperSize(const QString& Name, double Width,
                                                    double Height) {
  auto* item = AddClassToCollection<TVClass_PaperSize>();
  item->SetName(Name);
  item->SetWidth(Width);
  item->SetHeight(Height);
  return item;
}

void TVClass_PaperSizes::AddSystemPaperSizes() {
  for (const TSystemPaperSize& s : kSystemPaperSizes)
    AddPaperSize(QString::fromLatin1(s.Name), s.Width, s.Height);
}
