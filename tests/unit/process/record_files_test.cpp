// Direct-access record files: layout on disk, status codes, slot table.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "record_files.h"

namespace {

std::vector<char> file_bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Blank-padded 512-character name, as the store passes it.
std::string padded(const std::string& s) { return s + std::string(512 - s.size(), ' '); }

Int header_of(const std::vector<char>& b) {
    Int v = 0;
    std::memcpy(&v, b.data(), 8);
    return v;
}

}  // namespace

TEST(RecordFiles, LayoutHeaderThenRecordsWrittenInAnyOrder) {
    const std::string name = padded("rf_layout.bin");
    Int ierr = 99;
    opendr(name, 2, ierr);
    ASSERT_EQ(ierr, 0);
    std::vector<char> r3(4096, 'c'), r1(4096, 'a');
    writdr(name, r3.data(), 4096, 3, ierr);
    EXPECT_EQ(ierr, 0);
    writdr(name, r1.data(), 4096, 1, ierr);
    EXPECT_EQ(ierr, 0);
    std::vector<char> got(4096, 'x');
    readdr(name, got.data(), 4096, 2, ierr);  // inside the extent, never written
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(got, std::vector<char>(4096, '\0'));
    closdr(name, ierr);
    EXPECT_EQ(ierr, 0);

    const auto b = file_bytes("rf_layout.bin");
    ASSERT_EQ(b.size(), 8u + 3 * 4096);
    EXPECT_EQ(header_of(b), 4096);
    EXPECT_EQ(b[8], 'a');
    EXPECT_EQ(b[8 + 4095], 'a');
    EXPECT_EQ(b[8200], 'c');
    EXPECT_EQ(b[8 + 4096], '\0');

    // Reopened read-write: the record length comes from the header.
    opendr(name, 1, ierr);
    ASSERT_EQ(ierr, 0);
    readdr(name, got.data(), 4096, 3, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(got, r3);
    readdr(name, got.data(), 4096, 5, ierr);  // beyond the end
    EXPECT_EQ(ierr, -4);
    // Partial read of the start of a record.
    char head[16];
    readdr(name, head, 16, 1, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(std::string(head, 16), std::string(16, 'a'));
    closdr(name, ierr);
    std::remove("rf_layout.bin");
}

TEST(RecordFiles, StatusCodes) {
    Int ierr = 0;
    const std::string name = "rf_status.bin";
    // Unknown names.
    char buf[8] = {};
    readdr("rf_never_seen.bin", buf, 8, 1, ierr);
    EXPECT_EQ(ierr, -1);
    writdr("rf_never_seen.bin", buf, 8, 1, ierr);
    EXPECT_EQ(ierr, -1);
    closdr("rf_never_seen.bin", ierr);
    EXPECT_EQ(ierr, -1);

    // New file: reading before any write has no record length.
    opendr(name, 2, ierr);
    ASSERT_EQ(ierr, 0);
    readdr(name, buf, 8, 1, ierr);
    EXPECT_EQ(ierr, -2);
    writdr(name, buf, 8, 1, ierr);
    EXPECT_EQ(ierr, 0);
    closdr(name, ierr);
    EXPECT_EQ(ierr, 0);
    // After closing: -2 for reading (length reset first), -3 for writing.
    readdr(name, buf, 8, 1, ierr);
    EXPECT_EQ(ierr, -2);
    writdr(name, buf, 8, 1, ierr);
    EXPECT_EQ(ierr, -3);

    // Read-only: the stream refuses the write.
    opendr(name, 0, ierr);
    ASSERT_EQ(ierr, 0);
    writdr(name, buf, 8, 1, ierr);
    EXPECT_EQ(ierr, -4);
    readdr(name, buf, 8, 1, ierr);
    EXPECT_EQ(ierr, 0);
    closdr(name, ierr);

    // A failed open leaves the slot named without a stream.
    opendr("rf_no_such_dir/x.bin", 1, ierr);
    EXPECT_EQ(ierr, -2);
    closdr("rf_no_such_dir/x.bin", ierr);
    EXPECT_EQ(ierr, 0);
    opendr("rf_missing.bin", 0, ierr);
    EXPECT_EQ(ierr, -2);
    std::remove(name.c_str());
}

// Run in a child process so that the table of this process stays usable.
void fill_table_then_check() {
    Int ierr = 0;
    std::vector<std::string> names;
    for (int i = 0; ierr == 0 && i < 300; ++i) {
        names.push_back("rf_many_" + std::to_string(i) + ".bin");
        opendr(names.back(), 2, ierr);
        if (ierr == 0) closdr(names.back(), ierr);
    }
    bool ok = ierr == -1 && names.size() <= 257;
    ok = ok && open_fac(names.back().c_str()) == -1 && ind_fac(names.back().c_str()) == -1;
    // A known name still opens.
    const std::string& known = names[names.size() - 2];
    ok = ok && ind_fac(known.c_str()) >= 0;
    opendr(known, 2, ierr);
    ok = ok && ierr == 0;
    closdr(known, ierr);
    for (const auto& n : names) std::remove(n.c_str());
    std::fflush(nullptr);
    std::_Exit(ok ? 0 : 1);
}

TEST(RecordFiles, TableHoldsAtMost256Names) {
    EXPECT_EXIT(fill_table_then_check(), ::testing::ExitedWithCode(0), "");
}
