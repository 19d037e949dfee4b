#pragma once
// The layout a fresh installation publishes in its data pool, so that the portal
// answers a page from the first start: an A4 portrait page with a framed title.

#include <QString>

inline constexpr char DemoLayoutFileName[] = "Demo.VLO";

// Writes the demo layout to the file (through the document's own save, which replaces
// the file only when complete).
void WriteDemoLayout(const QString& AFileName);
