// Layer data of a ground model cut into a document's master cross section: ini text
// whose "LAYER_" sections hold 3D point lines. Input: a byte choosing whether layer
// infos name the layers, the text.
#include "fuzz_common.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/section_params.h"
#include "graphics/sections/cross_sections.h"
#include "graphics/sections/section_layer_infos.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const bool withInfos = in.Byte() & 1;
  const QString text = QString::fromUtf8(in.Rest());
  fuzz::Run([&] {
    auto doc = TVClass_Graphic::CreateRoot();
    auto* section = doc->GetObjectAs<TVClass_Section>(8);
    section->SectionPoints()->AddPoint(0, 0, 0, 0, QString(), -1);
    section->SectionPoints()->AddPoint(100, 50, 0, 0, QString(), -1);
    section->SectionPoints()->AddPoint(300, 50, 0, 0, QString(), -1);
    section->SectionParams()->SetHorizontalScale(1000);
    TVClass_ProjectionParams* projection = doc->GetGraphicPageClass()->GetProjectionParams();
    projection->SetWorldPosY(12000);
    projection->SetScaleY(10);
    auto infos = TVClass_SectionLayerInfos::CreateRoot();
    infos->AddInfo(QStringLiteral("Fill"));
    infos->AddInfo(QStringLiteral("Clay"));
    doc->SECTION_LoadLayers(text.left(1 << 16).split(u'\n'), withInfos ? infos.get() : nullptr);
  });
}
