#include "graphics/document/graphic.h"

#include "core/vardok_error.h"
#include "graphics/elements/extended_draw_options.h"
#include "model/framework/tv_property.h"
#include "core/messages.h"

VARDOK_IMPLEMENT_CLASS(TVClass_Graphic, TV_Vardok, 135,
                       {1, "LListID", "TV_PropertyWord16"},
                       {2, "GraphicOptions", "TV_PropertyWord32"},
                       {3, "Description", "TV_PropertyString"},
                       {7, "ReferenzGraphicOptions", "TV_PropertyWord32"})

namespace {
// The program-wide document number; wraps from 65535 to 1.
quint16 gSessionCounter = 0;
constexpr quint16 kLayoutCollectionClassId = 201;
}  // namespace

void TVClass_Graphic::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyWord32>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyWord32>(7);
}

void TVClass_Graphic::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  TheSize = 0;
  IsNewGraph = true;
  IsBadGraph = false;
  ExceptionStack.clear();
  CreateSessionID();
}

void TVClass_Graphic::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Quick-view preparation switches it on again where it is needed.
  SetIsQuickLayout(false);
}

QString TVClass_Graphic::GetUserClassName() const {
  if (!Description().isEmpty()) return Description();
  return GetMsgText(IsLayout() ? 3032 : 1169);
}

TSTMIdf TVClass_Graphic::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 3000;
  return IsLayout() ? STMIdf_CADSHB : STMIdf_CADGRF;
}

void TVClass_Graphic::SetGraphicOption(qint32 ABit, bool AValue) {
  quint32 v = GraphicOptions();
  if (AValue)
    v |= quint32(1) << ABit;
  else
    v &= ~(quint32(1) << ABit);
  SetPVWord32(2, v);
  SetPVWord32(7, v);
}

bool TVClass_Graphic::IsLayout() const {
  return (GraphicOptions() & 1) != 0 || GetParentClass(qint32(kLayoutCollectionClassId)) != nullptr;
}

QString TVClass_Graphic::GetDocumentType() const { return IsLayout() ? QStringLiteral("VLO") : QStringLiteral("VGF"); }

void TVClass_Graphic::CreateSessionID() {
  if (gSessionCounter == 65535) gSessionCounter = 0;
  SessionID = ++gSessionCounter;
}

void TVClass_Graphic::LoadVardokClassFromStream(TVardokStream& S) {
  bool asLayout = false;
  quint16 version = 0;
  try {
    version = S.CheckStream(STMIdf_CADGRF);
  } catch (const EVardokError& e) {
    if (e.VDError() != 1633) throw;
    version = S.CheckStream(STMIdf_CADSHB);
    asLayout = true;
  }
  const quint8 hi = version & 0xFF, lo = version >> 8;
  STMIdf_CADGRF.SetLoadedVersion(hi, lo);
  STMIdf_CADSHB.SetLoadedVersion(hi, lo);
  try {
    if (lo <= 15) {
      // The legacy object form needs the import of older graphics, which this
      // program does not hold yet.
      throw EVardokError::CreateRes(1631);
    }
    {
      TStreamStringFormatScope texts(lo == 16 ? 0 : StreamStringFormat());
      inherited::LoadVardokClassFromStream(S);
    }
    SetIsLayout(asLayout);
    CreateSessionID();
  } catch (const std::exception& e) {
    ResetSTMIdfLoadedVersions();
    RaiseWrappedErrorRes(e, 1, 1631);
  }
  TheSize = S.Size();
  ResetSTMIdfLoadedVersions();
  ExceptionStack.clear();
  IsNewGraph = false;
}

void TVClass_Graphic::PrepareDrawVardokClass(void* ExtendedPrepareOptions) {
  if (ExtendedPrepareOptions) return;
  // The first calculation runs over the document's elements; the document holds
  // none of its own yet, so there is nothing to calculate.
}

bool TVClass_Graphic::DrawVardokClass(QPainter* DrawDC, qint32 /*PixelsPerInch*/, QRect& DestinationRectangle,
                                      const QRect& /*ClipRectangle*/, void* ExtendedDrawOptions) {
  const TVL_ExtendedDrawOptions* options = AsExtendedDrawOptions(ExtendedDrawOptions);
  if (!options || !DrawDC) return false;
  Q_UNUSED(DestinationRectangle);
  // The page's elements are drawn through a world map of the page onto the
  // rectangle; the document holds no elements of its own yet.
  return true;
}

void TVClass_Graphic::ChangeInternalDocumentLinks(TV_Vardok* ChangeInfo) {
  for (TV_VardokEnumerator it(*this); it.MoveNext();)
    if (auto* child = dynamic_cast<TV_Vardok*>(it.Current())) child->ChangeInternalDocumentLinks(ChangeInfo);
}
