#include "core/messages.h"

// Placeholder until the message tables load; replaced by the message store.
QString GetMsgText(quint16) { return QString(); }
