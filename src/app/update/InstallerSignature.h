#pragma once
#include <QByteArray>
#include <QString>

// Checks a detached signature of some bytes against the signer's public key (PEM: Ed25519
// or Ed448 over the bytes themselves, RSA or ECDSA over their SHA-256). error says why not.
struct SignatureCheck {
    bool ok = false;
    QString error;
};
SignatureCheck VerifyDetachedSignature(const QByteArray &data, const QByteArray &signature,
                                       const QByteArray &publicKeyPem);

// The installer ready to start: its bytes are read once, those very bytes are checked and
// written to a new private folder, and that copy is what gets started, so a file changed
// after the check is never the one that runs.
struct VerifiedInstaller {
    bool ok = false;
    QString path;  // the private copy
    QString error; // why the check failed, in Italian
};
VerifiedInstaller PrepareVerifiedInstaller(const QString &installerPath, const QString &signaturePath,
                                           const QByteArray &publicKeyPem, qint64 maxInstallerBytes,
                                           qint64 maxSignatureBytes);
// Removes the private copy again (when it could not be started).
void DiscardVerifiedInstaller(const VerifiedInstaller &installer);
