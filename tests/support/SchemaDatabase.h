#pragma once
// A content database built by hand for a test: a fresh scratch folder whose
// static database has the real schema (content/00_schema.sql) and only the
// rows the test adds with plain SQL.
#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "data/DataFiles.h"
#include "support/TestGame.h"

namespace vk::test {

class SchemaDatabase {
public:
    SchemaDatabase() : files_(DataFiles::inFolder(folder_.path().string())) {
        std::ifstream schemaFile(std::string(VK_SOURCE_DIR) + "/content/00_schema.sql");
        std::stringstream schema;
        schema << schemaFile.rdbuf();
        exec(schema.str());
    }

    // The files of a game that plays in the scratch folder.
    const DataFiles& files() const { return files_; }

    // Runs SQL on the static database (closed again before the game reads it).
    void exec(const std::string& sql) const {
        sqlite3* handle = nullptr;
        if (sqlite3_open(files_.gameData.c_str(), &handle) != SQLITE_OK) {
            sqlite3_close(handle);
            throw std::runtime_error("cannot create the test database");
        }
        char* error = nullptr;
        const int rc = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error);
        std::string text = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(handle);
        if (rc != SQLITE_OK) throw std::runtime_error("test SQL failed: " + text + " in " + sql);
    }

private:
    ScratchFolder folder_;  // removed with everything in it when the database goes
    DataFiles files_;
};

}  // namespace vk::test
