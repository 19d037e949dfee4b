#pragma once
// TVClass_QVConfigTree: the quick settings a layout can offer, grouped by topic into
// eleven category nodes for one graphic document. The element nodes below the
// categories carry check boxes: whether the graphic offers the element class (an entry
// of its quick-view configuration) and whether it has an element the class applies to.
// Element classes are declared through the class registry, so a category shows the
// elements of the subsystems this program holds.

#include <set>

#include "framework/persistent/tv_vardok.h"

class TVClass_Graphic;

// A category node: no fields, only its element nodes; nothing of it can be copied.
class TVClass_QVC_Category : public TV_Vardok {
  VARDOK_CLASS(TVClass_QVC_Category, TV_Vardok)

 public:
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;

 protected:
  // The element class registered under AClassID as child AIdent (nothing when this
  // program has no such class).
  void DeclareElement(quint8 AIdent, quint16 AClassID, qint32 ASortID);
};

// The element class ids a category declared but this program has no class of: such an
// element is left out of its category (a program of fewer libraries may lack some).
std::set<quint16>& QVC_UndeclaredElementClasses();

#define VARDOK_QVC_CATEGORY(Name)                                      \
  class Name : public TVClass_QVC_Category {                           \
    VARDOK_CLASS(Name, TVClass_QVC_Category)                           \
                                                                       \
   public:                                                             \
    void InitProperties() override;                                    \
    void InitHelp() override;                                          \
    QString GetUserClassName() const override;                         \
    qint32 GetImageIndex() const override;                             \
  };

VARDOK_QVC_CATEGORY(TVClass_QVC_Layout)
VARDOK_QVC_CATEGORY(TVClass_QVC_Scales)
VARDOK_QVC_CATEGORY(TVClass_QVC_Texts)
VARDOK_QVC_CATEGORY(TVClass_QVC_DataSeq)
VARDOK_QVC_CATEGORY(TVClass_QVC_Reports)
VARDOK_QVC_CATEGORY(TVClass_QVC_TimeLines)
VARDOK_QVC_CATEGORY(TVClass_QVC_XYChart)
VARDOK_QVC_CATEGORY(TVClass_QVC_SchoellerChart)
VARDOK_QVC_CATEGORY(TVClass_QVC_Selections)
VARDOK_QVC_CATEGORY(TVClass_QVC_Siteplan)
VARDOK_QVC_CATEGORY(TVClass_QVC_VORE)

#undef VARDOK_QVC_CATEGORY

class TVClass_QVConfigTree : public TVClass_QVC_Category {
  VARDOK_CLASS(TVClass_QVConfigTree, TVClass_QVC_Category)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 189; }

  // The check states of every element node for the owning graphic; nothing without one.
  void SetCheckState();
  // State 1 offers the node's element class, 2 and 4 withdraw it, others change nothing.
  void TreeViewUI_ToggleNodeState(TV_Vardok* Node, qint32 NewState) override;

 private:
  TVClass_Graphic* OwningGraphic() const;
};
