#pragma once
// Per-thread state asked for on every item made or freed. Taken at its fixed place
// beside the thread pointer instead of through the lookup call the thread-local
// storage of a shared library otherwise takes: the libraries holding it are loaded
// with the program, never opened later.

#define VARDOK_HOT_TLS [[gnu::tls_model("initial-exec")]]
