// Heap, process and file services.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "process_services.h"

namespace {
std::tm day(int year, int month, int mday) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = mday;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    std::mktime(&t);  // fills the day of the week and of the year
    return t;
}

void touch(const std::string& name) { std::ofstream(name) << "x"; }
bool exists(const std::string& name) { return static_cast<bool>(std::ifstream(name)); }
}  // namespace

TEST(ProcessServices, HeapBlocks) {
    void* p = reinterpret_cast<void*>(0x1234);
    Int iret = 7;
    hpalloc(&p, 0, &iret, 0);
    EXPECT_EQ(iret, -1);
    EXPECT_EQ(p, reinterpret_cast<void*>(0x1234));
    hpalloc(&p, -3, &iret, 0);
    EXPECT_EQ(iret, -1);
    hpalloc(&p, 100, &iret, 0);
    ASSERT_EQ(iret, 0);
    ASSERT_NE(p, nullptr);
    static_cast<Int*>(p)[99] = 5;  // the whole block is usable
    Int count = 3;
    hpdeallc(p, &count);
    EXPECT_EQ(count, 4);
    EXPECT_EXIT(
        {
            void* q = nullptr;
            Int r = 0;
            hpalloc(&q, 0, &r, 1);
        },
        ::testing::KilledBySignal(SIGABRT), "");
}

TEST(ProcessServices, Indik8) {
    const char list[] = "A       B       A       C       ";
    EXPECT_EQ(indik8(list, "A", 1, 4), 1);
    EXPECT_EQ(indik8(list, "A", 2, 4), 3);
    EXPECT_EQ(indik8(list, "A", 3, 4), 0);
    EXPECT_EQ(indik8(list, "A", 2, 2), 0);
    EXPECT_EQ(indik8(list, "C       ", 1, 4), 4);
    EXPECT_EQ(indik8(list, "A", 0, 4), 0);
    EXPECT_EQ(indik8(list, "D", 1, 4), 0);
    // A name declared longer than 8 never matches, even on its first 8.
    EXPECT_EQ(indik8(list, "A        ", 1, 4), 0);
}

TEST(ProcessServices, DateLayouts) {
    Int t[9];
    kloklo_of(day(2023, 1, 1), t);  // a Sunday
    EXPECT_EQ(t[0], 6);
    EXPECT_EQ(t[1], 1);
    EXPECT_EQ(t[2], 1);
    EXPECT_EQ(t[3], 2023);
    EXPECT_EQ(t[4], 12);
    EXPECT_EQ(t[7], 1);
    EXPECT_EQ(t[8], 1);
    kloklo_of(day(2023, 1, 8), t);
    EXPECT_EQ(t[8], 2);
    kloklo_of(day(2023, 1, 2), t);  // a Monday
    EXPECT_EQ(t[0], 0);

    Int d[6];
    datetoi_of(day(2026, 12, 17), d);
    EXPECT_EQ(d[0], 126);
    EXPECT_EQ(d[1], 12);
    EXPECT_EQ(d[2], 17);
    EXPECT_EQ(d[3], 12);
    // The clock of the day: consistent with the C library's local time.
    datetoi(d);
    const std::time_t now = std::time(nullptr);
    std::tm lt{};
    localtime_r(&now, &lt);
    EXPECT_EQ(d[0], lt.tm_year);
}

TEST(ProcessServices, ProcessMemory) {
    Int m[2] = {-5, -5};
    ASSERT_EQ(mempid(m), 0);
    EXPECT_GT(m[0], 0);
    EXPECT_GE(m[1], m[0]);
}

TEST(ProcessServices, RemoveFiles) {
    touch("ps_rm.1");
    Int ierr = 9;
    rmfile("ps_rm.1   ", 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FALSE(exists("ps_rm.1"));
    testing::internal::CaptureStderr();
    rmfile("ps_rm.1", 1, ierr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(err.rfind("Deleting 'ps_rm.1': ", 0), 0u) << err;
    // A pattern removes every file of the class and nothing else.
    touch("psx.1");
    touch("psx.2");
    touch("psx.12");
    touch("psy.1");
    rmfile("psx.*", 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FALSE(exists("psx.1") || exists("psx.2") || exists("psx.12"));
    EXPECT_TRUE(exists("psy.1"));
    std::remove("psy.1");
}

TEST(ProcessServices, Strmov) {
    const char src[] = "abcdef";
    char dst[] = "........";
    strmov(src, 3, 2, dst, 5);
    EXPECT_EQ(std::string(dst), "....cd..");
}

TEST(ProcessServices, CopyAndMoveFiles) {
    std::ofstream("ps_src.txt") << "content";
    testing::internal::CaptureStdout();
    cpfile("C", "ps_src.txt  ", "ps_copy.txt");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("->cp ps_src.txt ps_copy.txt<-"), std::string::npos) << out;
    std::string s;
    std::ifstream("ps_copy.txt") >> s;
    EXPECT_EQ(s, "content");
    testing::internal::CaptureStdout();
    cpfile("M", "ps_copy.txt", "ps_moved.txt");
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(exists("ps_copy.txt"));
    std::ifstream("ps_moved.txt") >> s;
    EXPECT_EQ(s, "content");
    // A failure is reported, not returned.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    cpfile("M", "ps_none.txt", "ps_other.txt");
    testing::internal::GetCapturedStdout();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("<cpfile> code retour system"), std::string::npos);
    // Other action letters do nothing.
    cpfile("X", "ps_src.txt", "ps_x.txt");
    EXPECT_FALSE(exists("ps_x.txt"));
    std::remove("ps_src.txt");
    std::remove("ps_moved.txt");
}
