// Builds the static game database from SQL files: runs each file in the
// order given inside one transaction and fails on the first SQL error.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

bool runFile(sqlite3* db, const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "cannot read " << path << '\n';
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    char* error = nullptr;
    // Every statement in the file goes through this one call, which stops at the first that fails.
    if (sqlite3_exec(db, text.str().c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::cerr << path << ": " << (error ? error : "unknown error") << '\n';
        // SQLite allocated the message, so it must be freed here; null is accepted.
        sqlite3_free(error);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: vkbuildcontent OUTPUT.sqlite FILE.sql...\n";
        return 2;
    }
    const std::string output = argv[1];
    const std::string staging = output + ".tmp";
    // A file left by an interrupted run would otherwise be opened with its old tables.
    std::remove(staging.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(staging.c_str(), &db) != SQLITE_OK) {
        std::cerr << "cannot create " << staging << '\n';
        // A failed open can still hand back a handle that needs closing.
        sqlite3_close(db);
        return 1;
    }
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (int i = 2; ok && i < argc; ++i) ok = runFile(db, argv[i]);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    // The rename waits until the database is committed and closed, so a failed build leaves an
    // earlier output file untouched.
    if (!ok || std::rename(staging.c_str(), output.c_str()) != 0) {
        std::remove(staging.c_str());
        return 1;
    }
    return 0;
}
