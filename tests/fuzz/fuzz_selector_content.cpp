// Selector references in the texts of a layout ("$%SELECTORCONTENT:name@option$"),
// replaced by the values of the selectors its frames use, in plain and in rich text.
// Input: mode byte (bit 0 rich text), then the text.
#include "fuzz_common.h"
#include "data/queries/selectors.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/quick_view_config.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/sections/frame_query.h"

namespace {

// A frame member that uses two selectors, one with a parameter.
class TFuzzSelectorMember : public TVClass_GraphicElementar {
  VARDOK_CLASS(TFuzzSelectorMember, TVClass_GraphicElementar)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    // The 1 here is the same property number that the class entry below gives to "Basic"; the two
    // must agree.
    InitVardokClass<TVClass_GraphicBasic>(1, 1);
  }
  // Appends a name and its selector together, so both lists stay in step as long as they come in
  // with equal length. The pointers are lent; the member keeps ownership.
  void QView_CollectQVSelectors(QStringList& ANames, QList<TV_Vardok*>& ASelectors) const override {
    for (const auto& s : Selectors) {
      ANames << s->SelectorName();
      ASelectors << s.get();
    }
  }
  std::vector<std::unique_ptr<TVClass_Selector>> Selectors;
};

}  // namespace

VARDOK_IMPLEMENT_CLASS(TFuzzSelectorMember, TVClass_GraphicElementar, 0, {1, "Basic", "TVClass_GraphicBasic"})

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const bool rtf = (in.Byte() & 1) != 0;
  const QString text = QString::fromUtf8(in.Rest());
  fuzz::Run([&] {
    // Built once, on the first input, and shared by the later ones; only the text and the rich
    // text flag differ between runs.
    static std::unique_ptr<TVClass_Graphic> graphic = [] {
      InstallElementDataServices();
      auto g = TVClass_Graphic::CreateRoot();
      auto* frame = g->GetGraphicObjects()->AddClassToCollection<TVClass_GraphicGroup>();
      frame->Basic()->SetIdent(VLOT_SObjectFrame);
      auto* member = frame->GroupObjects()->AddClassToCollection<TFuzzSelectorMember>();
      // "Zone" has a macro with %STRINGPARAM and the default parameter "A" to fill it; "Depth"
      // compares with a fixed number and gets an empty parameter.
      for (const auto& [name, macro, param] : {std::tuple{"Zone", "$ZONE$ = %STRINGPARAM", "A"},
                                              std::tuple{"Depth", "$DEPTH$ > 10", ""}}) {
        auto s = TVClass_Selector::CreateRoot();
        s->SetSelectorName(QString::fromLatin1(name));
        s->SetExpressionMacro(QString::fromLatin1(macro));
        s->SetSelectorDefaultParam(QString::fromLatin1(param));
        // The member takes ownership here, so s is null afterwards and has to be set up before
        // this line.
        member->Selectors.push_back(std::move(s));
      }
      g->GetObjectAs<TVClass_GraphicQVConfig>(10)->GraphicQVClasses()->QVConfigs()
          ->AddClassToCollection<TVClass_QVC_SelectionSelElement>();
      return g;
    }();
    // Required as an output argument; its value is not checked, as the run only has to get through
    // the replacement.
    bool replaced = false;
    graphic->QView_ReplaceSelectorContent(text, rtf, replaced);
  });
}
