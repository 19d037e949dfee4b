#pragma once
// The portal web configuration of a graphic is a class of the service configuration,
// above the document, which sets this handler when it is linked: the configuration
// then follows a new page size of its graphic.

class TV_Vardok;

using TPortalWebConfigPageSizeChanged = void (*)(TV_Vardok& AWebConfig, double AOldWidth, double AOldHeight,
                                                 double ANewWidth, double ANewHeight);
TPortalWebConfigPageSizeChanged& PortalWebConfigPageSizeChanged();
