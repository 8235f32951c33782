#pragma once
#include "app/update/InstallerDownload.h"
#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

// The download's progress window, always on top: file, source, target folder, progress,
// speed and times, and "Annulla". It runs the download it is given and closes itself when the
// download ends; it offers no way to open the file (the file is started only after its check).
class TFormDownloadProgress : public QDialog {
    Q_OBJECT
public:
    TFormDownloadProgress(InstallerDownload *download, const QString &address, const QString &targetFolder,
                          const QString &fileName, QWidget *parent = nullptr);

    // Starts the items and waits, with the window shown modally, until the download ends.
    DownloadOutcome run(const QList<InstallerDownload::Item> &items);

    QLabel *lbFile = nullptr, *lbFrom = nullptr, *lbTo = nullptr, *lbProgress = nullptr, *lbSpeed = nullptr,
           *lbRemaining = nullptr, *lbElapsed = nullptr;
    QProgressBar *pbProgress = nullptr;
    QPushButton *btCancel = nullptr;

protected:
    void reject() override;

private:
    void showProgress(int index, qint64 received, qint64 total);

    InstallerDownload *m_download;
    QElapsedTimer m_clock;
};

// "1,5 MB", "320 KB", "12 byte".
QString DownloadSizeText(qint64 bytes);
// "0:05", "1:02:03".
QString DownloadTimeText(qint64 seconds);
