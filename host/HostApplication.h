#pragma once

#include "host/SessionSettings.h"

#include <QString>

#include <memory>
#include <vector>

namespace host {

class PluginLibrary;
class Session;

// The host program without its windows: the session, the plug-ins it loaded
// and the company the user works in.
class HostApplication
{
public:
    // A window that a plug-in exports, as the host's menu offers it.
    struct FormEntry
    {
        QString library; // "Kalder_2"
        const char* exportName;
        QString caption;
        bool modal;
    };

    explicit HostApplication(SessionSettings settings);
    ~HostApplication();
    HostApplication(const HostApplication&) = delete;
    HostApplication& operator=(const HostApplication&) = delete;

    // Opens the session, leaves the session rows, loads every plug-in found
    // in the plug-in folder and hands each the session. Throws HostError.
    void Start();
    // Unloads the plug-ins (LibExit, dlclose) and closes the session.
    void Stop();

    Session& session() { return *session_; }
    const SessionSettings& settings() const { return settings_; }
    const QString& company() const { return company_; }

    // Rewrites the session rows for another company and hands the session to
    // every plug-in that takes the host's session again; a plug-in with a
    // session of its own gets the company through SetEmpresa.
    void ChooseCompany(const QString& code);

    // The entries whose export exists in a loaded plug-in.
    std::vector<FormEntry> Forms() const;
    void Open(const FormEntry& entry);

    // An export of a loaded plug-in by name, bound with the caller's
    // signature; nullptr when the library is not loaded or lacks it.
    void* Export(const QString& library, const char* exportName) const;

    // The folder of the plug-ins: the setting, else "plugins" beside the
    // executable's folder.
    QString PluginDir() const;

private:
    PluginLibrary* Library(const QString& name) const;
    void SyncAll();
    void SyncSessionRows(PluginLibrary& library);

    SessionSettings settings_;
    QString company_;
    std::unique_ptr<Session> session_;
    std::vector<std::pair<QString, std::unique_ptr<PluginLibrary>>> plugins_;
};

} // namespace host
