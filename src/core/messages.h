#pragma once
// The numbered multi-language message store.

#include <QString>

// Text of a message id in the current interface language, falling back to
// English, then German; an unknown id gives an empty text.
QString GetMsgText(quint16 id);
