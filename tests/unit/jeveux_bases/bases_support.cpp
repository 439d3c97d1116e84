#include "bases_support.h"

#include <gtest/gtest.h>

#include <Python.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "jeveux/jeveux_private.h"
#include "jeveux/store_bases.h"

extern char** environ;

namespace jvbase {

void set_option(std::string_view name, std::string_view python_value) {
    const std::string code = "import code_vimbo.testing as _t\n_t.OPTIONS.set_option('" + std::string(name) + "', " +
                             std::string(python_value) + ")\n";
    PyRun_SimpleString(code.c_str());
}

std::string fresh_dir(std::string_view name) {
    // The child process of a death test runs the test from its start: it
    // works in a directory of its own, so that its fatal end, which removes
    // the working copies of its bases, leaves the parent's files alone.
    const bool child = !::testing::GTEST_FLAG(internal_run_death_test).empty();
    const std::filesystem::path p =
        std::filesystem::current_path() / (std::string(name) + (child ? ".death" : ""));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string();
}

void start_store(const std::string& dir, Int lbloc, Int maxrec, Int memwords, Int nrep) {
    set_option("repglob", "'" + dir + "'");
    set_option("repvola", "'" + dir + "'");
    jedebu(4, memwords, 0);
    jeinif("DEBUT", "SAUVE", "GLOBALE", "G", nrep, maxrec, lbloc);
    jeinif("DEBUT", "DETRUIT", "VOLATILE", "V", nrep, maxrec, lbloc);
}

void close_store() {
    jv::JvStore& s = jv::jvs();
    for (Int ic = s.nbfic; ic >= 1; --ic) {
        const char letter = s.classe[ic - 1];
        if (letter != ' ' && letter != '$') jelibf("", std::string_view(&letter, 1), 0);
    }
}

int run_child(const std::string& filter, const std::string& env_name, const std::string& env_value) {
    std::fflush(nullptr);
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string filt = "--gtest_filter=" + filter;
    std::vector<char*> argv = {const_cast<char*>(exe.c_str()), const_cast<char*>(filt.c_str()), nullptr};
    std::vector<std::string> env_store;
    for (char** e = environ; *e != nullptr; ++e) env_store.emplace_back(*e);
    env_store.push_back(env_name + "=" + env_value);
    std::vector<char*> envp;
    for (auto& e : env_store) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool file_exists(const std::string& path) { return std::filesystem::exists(path); }

std::pair<Int, Int> disk_address(std::string_view name) {
    Int kind = 0;
    jv::jjvern(FixedText<32>(name).view(), 0, kind);
    jv::JvClass& c = jv::cl(jv::jvs().reg.osclass);
    const Int id = jv::jvs().reg.osid;
    return {c.IADD1(id), c.IADD2(id)};
}

}  // namespace jvbase
