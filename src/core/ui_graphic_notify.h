#pragma once
// The UI bridge's seam for graphic documents: the one window message by which a
// document tells the window that edits it what changed (a code and a detail, posted
// or sent). A host with an editor window installs the hook; the service installs
// none, so the notifications go nowhere. Belongs to the main thread.

#include <QtGlobal>
#include <functional>

using TUIOnGraphicNotify = std::function<void(void* AMsgWinHandle, qint32 AWParam, qint32 ALParam, bool ASent)>;

// The installed hook; empty when none.
TUIOnGraphicNotify& UIOnGraphicNotify();
// Hands the notification to the hook, when one is installed.
void GraphicNotify(void* AMsgWinHandle, qint32 AWParam, qint32 ALParam, bool ASent);
