#pragma once
// The name of a SQLite file layer that passes every call to the default one, letting
// FaultInjection fail the opens, writes, syncs, truncations and deletes of a database (tests).
// Registered on first use.
namespace loam {
const char* SqliteSeamVfs();
}
