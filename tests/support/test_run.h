// A run as the first command makes it, for unit tests: the store started with
// its global and volatile bases in a fresh directory, and the error mode
// "EXCEPTION", so that a fatal message raises an exception a test can catch.
// A test folder registers it once: AddGlobalTestEnvironment(new TestRunEnvironment).
#pragma once
#include <Python.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "jeveux/store_bases.h"
#include "supervis/runtime_services.h"
#include "supervis/utmess.h"

// Sets an option of the registered stand-in options object (value: Python literal).
inline void set_test_option(const std::string& name, const std::string& value) {
    const std::string code = "import code_vimbo.testing as _t\n_t.OPTIONS.set_option('" + name + "', " + value + ")\n";
    PyRun_SimpleString(code.c_str());
}

class TestRunEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const auto dir = std::filesystem::current_path() / "bases";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        set_test_option("repglob", "'" + dir.string() + "'");
        set_test_option("repvola", "'" + dir.string() + "'");
        vimbo_mpi_init(0);
        jedebu(4, 64 * 1024 * 1024, 0);
        jeinif("DEBUT", "DETRUIT", "GLOBALE", "G", 2000, 1000, 1);
        jeinif("DEBUT", "DETRUIT", "VOLATILE", "V", 2000, 1000, 1);
        K16 get;
        Int l = 0;
        onerrf("EXCEPTION", get, l);
    }
};
