#include "engine/PlatformServices.h"
#include "engine/SettingsRegistry.h"
#include "ui/TFormStartup.h"
#include "ui/UninstallMessages.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kivora Uninstall"));

    // The registry of this system is the program's settings file.
    SettingsRegistryBackend registry(SettingsRegistryBackend::DefaultSettingsFile());
    NoSharedFileCounts counts;
    LocalFileOps files;
    NoRestartScheduler restart;
    LocalProcessRunner runner;
    WidgetMessages messages;

    UninstallServices services;
    services.registry = &registry;
    services.counts = &counts;
    services.files = &files;
    services.restart = &restart;
    services.runner = &runner;
    services.messages = &messages;
    services.readProgramsFolder = &DesktopApplicationsFolder;
    services.shortcutExtension = ShortcutExtension();
    services.registryRefusal = registry.refusal();

    TFormStartup form(services);
    QStringList args = app.arguments();
    args.removeFirst();
    if (!form.FormCreate(args, QCoreApplication::applicationDirPath()))
        return 1;
    // Esc ends the dialog without a close event: the program ends with it all the same.
    QObject::connect(&form, &QDialog::finished, &app, &QCoreApplication::quit);
    form.show();
    return app.exec();
}
