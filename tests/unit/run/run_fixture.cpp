#include "run_fixture.h"

#include <Python.h>

#include <filesystem>

#include "../helpers/fatal_capture.h"
#include "jeveux/jeveux.h"
#include "jeveux/store_bases.h"
#include "message_bridge.h"
#include "shared_variables.h"
#include "supervis/runtime_services.h"
#include "supervis/start_of_run.h"

namespace runtest {

void set_option(const std::string& name, const std::string& python_value) {
    const std::string code =
        "import code_vimbo.testing as _t\n_t.OPTIONS.set_option('" + name + "', " + python_value + ")\n";
    ASSERT_EQ(PyRun_SimpleString(code.c_str()), 0);
}

std::string fresh_dir(const std::string& name) {
    const std::filesystem::path p = std::filesystem::current_path() / name;
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string();
}

std::vector<std::string> logged_keys() {
    std::vector<std::string> keys;
    PyObject* mod = PyImport_ImportModule("code_vimbo.testing");
    PyObject* log = PyObject_GetAttrString(mod, "LOG");
    PyObject* list = PyObject_CallMethod(log, "keys", nullptr);
    for (Py_ssize_t i = 0; i < PyList_Size(list); ++i) keys.emplace_back(PyUnicode_AsUTF8(PyList_GetItem(list, i)));
    Py_DECREF(list);
    Py_DECREF(log);
    Py_DECREF(mod);
    return keys;
}

void clear_log() { PyRun_SimpleString("import code_vimbo.testing as _t\n_t.LOG.clear()\n"); }

bool exists(const std::string& path) { return std::filesystem::exists(path); }

void StoreRun::SetUp() {
    use_exception_mode();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fresh_dir(std::string("run_") + info->name());
    set_option("repglob", "'" + dir + "'");
    set_option("repvola", "'" + dir + "'");
    // As ibmain and the first command do: the store with its temporary
    // volatile base, then the run's bases opened by ibbase for a command
    // without "BASE".
    jedebu(4, 256 * 1024 * 1024, 0);
    jeinif("DEBUT", "DETRUIT", "VOLATILE", "V", 250, 100, 1);
    register_sh_jeveux_status(1);
    PyObject* testing = PyImport_ImportModule("code_vimbo.testing");
    PyObject* cmd = PyObject_CallMethod(testing, "make_command", "s{}", "DEBUT");
    ASSERT_NE(cmd, nullptr);
    append_etape(cmd);
    register_sh_etape(cmd);
    Int faults = -1;
    ibbase(faults);
    register_sh_etape(pop_etape());
    Py_DECREF(cmd);
    Py_DECREF(testing);
    ASSERT_EQ(faults, 0);
    clear_log();
}

void StoreRun::TearDown() {
    if (!ended) op9999(8);
    register_sh_jeveux_status(0);
}

void StoreRun::reopen_global() {
    jelibf("SAUVE", "G");
    jeinif("POURSUITE", "SAUVE", "GLOBALE", "G", 2000, 0, 100);
}

}  // namespace runtest
