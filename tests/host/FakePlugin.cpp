// A stand-in plug-in for the loader's tests: each export appends its call to
// the file named by FAKE_PLUGIN_LOG, which outlives the library's unloading.
#include <cstdio>
#include <cstdlib>

namespace {

void log(const char* text)
{
    const char* path = std::getenv("FAKE_PLUGIN_LOG");
    if (!path)
        return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\n", text);
        std::fclose(f);
    }
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void DBSync(void* first, void* handle, void* third)
{
    char line[128];
    std::snprintf(
        line, sizeof line, "DBSync %s %p %s", first ? "set" : "null", handle, third ? "set" : "null");
    log(line);
}

// The parameters plug-in's session export: the text's lines joined by "|".
__attribute__((visibility("default"))) void DBSyncXE(void* first, void* second, const char* text)
{
    char line[512];
    std::snprintf(line, sizeof line, "DBSyncXE %s %s %s", first ? "set" : "null", second ? "set" : "null",
        text ? text : "(null)");
    for (char* c = line; *c; ++c) {
        if (*c == '\n')
            *c = '|';
    }
    log(line);
}

__attribute__((visibility("default"))) void SetEmpresa(double company)
{
    char line[64];
    std::snprintf(line, sizeof line, "SetEmpresa %g", company);
    log(line);
}

__attribute__((visibility("default"))) void Ex_F_DigitacaoPedido(void* first, bool modal)
{
    log(first       ? "Ex_F_DigitacaoPedido set"
            : modal ? "Ex_F_DigitacaoPedido modal"
                    : "Ex_F_DigitacaoPedido modeless");
}

#ifndef FAKE_PLUGIN_WITHOUT_LIBEXIT
__attribute__((visibility("default"))) void LibExit()
{
    log("LibExit");
}
#endif

// The start failure the test sets in FAKE_PLUGIN_START_ERROR.
__attribute__((visibility("default"))) const char* LibErro()
{
    const char* text = std::getenv("FAKE_PLUGIN_START_ERROR");
    return text ? text : "";
}

__attribute__((visibility("default"))) const char* FakePluginName()
{
    return "fake";
}
}
