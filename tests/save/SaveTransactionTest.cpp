// The save's transaction: changes stay only when committed; any other way
// out of its scope puts the file back as it was.
#include "save/SaveTransaction.h"

#include <gtest/gtest.h>

#include "save/SaveConnection.h"
#include "save/SaveTestSupport.h"

namespace vk {
namespace {

using testing::PlayFolderTest;
using testing::queryInt;
using testing::runSql;
using testing::Session;

class SaveTransactionTest : public PlayFolderTest {
protected:
    // Opens the save file on the session's connection, runs `change` inside
    // a transaction committed when `commit`, and closes it again.
    bool changeInTransaction(bool commit, const char* change) {
        Session session(folder());
        bool failed = false;
        saveDb(session.game).openSave(failed, SaveOpen::CreateWhenMissing);
        EXPECT_FALSE(failed);
        FailureCause cause;
        bool committed = false;
        {
            SaveTransaction transaction(session.game, "BEGIN IMMEDIATE TRANSACTION", cause);
            EXPECT_TRUE(transaction.begun());
            EXPECT_TRUE(execute(session.game, change, __LINE__, cause));
            if (commit) committed = transaction.commit();
        }
        saveDb(session.game).closeConnection(failed);
        return committed;
    }
    long long rows() { return queryInt(savePath(), "SELECT COUNT(*) FROM Kept"); }
};

TEST_F(SaveTransactionTest, ChangesStayOnlyWhenCommitted) {
    runSql(savePath(), "CREATE TABLE Kept (Value INTEGER); INSERT INTO Kept VALUES (1);");
    EXPECT_FALSE(changeInTransaction(false, "INSERT INTO Kept VALUES (2)"));
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(changeInTransaction(false, "DELETE FROM Kept"));
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(changeInTransaction(true, "INSERT INTO Kept VALUES (3)"));
    EXPECT_EQ(rows(), 2);
}

TEST_F(SaveTransactionTest, ASecondBeginFailsAndLeavesTheOpenOneAlone) {
    runSql(savePath(), "CREATE TABLE Kept (Value INTEGER);");
    Session session(folder());
    bool failed = false;
    saveDb(session.game).openSave(failed, SaveOpen::CreateWhenMissing);
    FailureCause cause;
    {
        SaveTransaction outer(session.game, "BEGIN IMMEDIATE TRANSACTION", cause);
        ASSERT_TRUE(outer.begun());
        ASSERT_TRUE(execute(session.game, "INSERT INTO Kept VALUES (1)", __LINE__, cause));
        {
            FailureCause innerCause;
            SaveTransaction inner(session.game, "BEGIN IMMEDIATE TRANSACTION", innerCause);
            EXPECT_FALSE(inner.begun());
            EXPECT_TRUE(innerCause);
            EXPECT_FALSE(inner.commit());
        }
        // The failed one rolled nothing back: the outer one commits its row.
        EXPECT_TRUE(outer.commit());
    }
    saveDb(session.game).closeConnection(failed);
    EXPECT_EQ(rows(), 1);
}

}  // namespace
}  // namespace vk
