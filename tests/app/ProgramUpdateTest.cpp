/*
 * Runs the program's update from the click to the started installer, against an HTTP server on the
 * loopback address and with signing keys generated in the process. The fixture stores the server's
 * address and the test key in the settings, creates the application objects and shows the main
 * window. A test then scripts the server's replies, queues the answers to the coming dialogs, runs
 * the update action and looks at the recorded messages, launches, requests and files. The action
 * returns when the update is over, so what happens inside its modal window is driven by timers.
 * Smaller tests call the reply parser, the signature check, the downloader, the text formatters
 * and the dialogs directly, and the last ones cover the teleassistance program.
 */
#include "app/update/ProgramUpdate.h"
#include "app/Startup.h"
#include "app/TFormPluvexMain.h"
#include "app/update/InstallerDownload.h"
#include "app/update/InstallerSignature.h"
#include "app/update/TFormDownloadProgress.h"
#include "core/AppPaths.h"
#include "core/DesktopServices.h"
#include "core/Settings.h"
#include "support/Bounds.h"
#include "support/HeapGrowth.h"
#include "support/TestSupport.h"
#include <QAction>
#include <QApplication>
#include <QCommandLinkButton>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>

namespace {

// A signing key made for the test run only.
class TestKey {
public:
    explicit TestKey(const char *type = "ED25519")
    {
        // EVP_PKEY_Q_keygen reads its extra arguments as varargs: for RSA it expects the key size
        // as a size_t, so a plain int literal would be the wrong type. ED25519 takes no further
        // argument.
        key = QByteArray(type) == "RSA" ? EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(2048))
                                        : EVP_PKEY_Q_keygen(nullptr, nullptr, type);
    }
    // The object owns its key. Use it in place or by reference: the implicit copy would hold the
    // same pointer and free it a second time.
    ~TestKey() { EVP_PKEY_free(key); }
    QByteArray publicPem() const
    {
        // The PEM text is written to a memory BIO, which grows as needed, so no buffer size has to
        // be guessed.
        BIO *bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, key);
        char *data = nullptr;
        const long n = BIO_get_mem_data(bio, &data);
        // BIO_get_mem_data hands out a pointer into the BIO's own buffer; the bytes are copied
        // here, before BIO_free releases them.
        QByteArray pem(data, int(n));
        BIO_free(bio);
        return pem;
    }
    // Makes a detached signature over the whole input in one call, which is the form Ed25519
    // requires; RSA goes the same way, so the tests can use either key alike.
    QByteArray sign(const QByteArray &bytes) const
    {
        EVP_MD_CTX *ctx = EVP_MD_CTX_new();
        const bool ed = EVP_PKEY_get_base_id(key) == EVP_PKEY_ED25519;
        // Ed25519 hashes internally and refuses a digest given from outside, hence the null; an
        // RSA key needs one named, here SHA-256.
        EVP_DigestSignInit(ctx, nullptr, ed ? nullptr : EVP_sha256(), nullptr, key);
        size_t len = 0;
        const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData());
        // With a null output pointer the call only reports how many bytes to reserve: 64 for
        // Ed25519, 256 for a 2048-bit RSA key.
        EVP_DigestSign(ctx, nullptr, &len, in, size_t(bytes.size()));
        QByteArray sig(int(len), '\0');
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(sig.data()), &len, in, size_t(bytes.size()));
        // The second call sets len to the size really written, which may be below the reserved
        // one; without the cut, zero bytes could trail the signature.
        sig.resize(int(len));
        EVP_MD_CTX_free(ctx);
        return sig;
    }
    EVP_PKEY *key = nullptr;
};

// The length is taken from the body, so such a reply is complete. Tests that need a body shorter
// than announced write the head by hand.
QByteArray httpOk(const QByteArray &body)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}
QByteArray httpStatus(int code, const QByteArray &reason)
{
    return "HTTP/1.1 " + QByteArray::number(code) + " " + reason + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

// A local HTTP server: each path answers with its scripted bytes; a reply marked open is
// sent without closing the connection (a stalled server).
class LocalServer : public QTcpServer {
public:
    // The bytes are the raw reply, head included, so a test can script a wrong length, a redirect
    // or a body that stops half-way.
    struct Reply {
        QByteArray bytes;
        bool keepOpen = false;
        int dripMs = 0; // the body one byte at a time, at this pace (after the head)
    };
    // Read again at each request, so a test may change a route between two runs; a path not listed
    // here is answered with 404.
    QMap<QString, Reply> routes;
    QStringList requests;    // "METHOD /path"
    QList<QByteArray> heads; // each request's head and body
    LocalServer()
    {
        // No port is given, so the system picks a free one and runs side by side do not collide;
        // base() reads it back.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *s = nextPendingConnection();
            // One buffer per connection, kept alive by the lambda that captures it. A request can
            // arrive in several pieces, and readyRead then fires for each of them.
            auto buffer = std::make_shared<QByteArray>();
            connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                *buffer += s->readAll();
                // Nothing is answered until the blank line that ends the head has come; an earlier
                // piece just stays in the buffer.
                const int end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray head = buffer->left(end).toLower();
                const int cl = head.indexOf("content-length:");
                // 15 is the length of "content-length:". For "content-length: 4" the value runs
                // from there to the next line end and gives 4. When it is the last header no line
                // end follows in head, the computed length is negative and mid() takes the rest.
                // Without the header the body counts as empty.
                const int length = cl < 0 ? 0 : head.mid(cl + 15, head.indexOf('\r', cl) - cl - 15).trimmed().toInt();
                // The body must be in as well: end is where the blank line starts and 4 is its
                // size. Answering sooner would record a POST without its form data.
                if (buffer->size() < end + 4 + length)
                    return;
                // The request line, such as "GET /files/setup.exe HTTP/1.1", splits into method,
                // path and version; value() gives an empty string when a part is absent.
                const QList<QByteArray> line = buffer->left(buffer->indexOf('\r')).split(' ');
                const QString path = QString::fromLatin1(line.value(1));
                requests << QString::fromLatin1(line.value(0)) + " " + path;
                heads << *buffer;
                // Emptied once recorded, so a further request on the same connection starts from a
                // clean buffer.
                buffer->clear();
                const Reply r = routes.value(path, Reply{httpStatus(404, "Not Found")});
                if (r.dripMs > 0) {
                    // The position just after the blank line: the head goes out at once and only
                    // the body is slowed down.
                    const int head = r.bytes.indexOf("\r\n\r\n") + 4;
                    s->write(r.bytes.left(head));
                    // The timer is a child of the socket and goes away with it, so it cannot write
                    // to a deleted connection.
                    auto *drip = new QTimer(s);
                    auto rest = std::make_shared<QByteArray>(r.bytes.mid(head));
                    connect(drip, &QTimer::timeout, s, [s, drip, rest] {
                        if (rest->isEmpty()) {
                            // When the body is used up the connection stays open, whatever
                            // keepOpen says, because this branch returns before the disconnect.
                            drip->stop();
                            return;
                        }
                        s->write(rest->left(1));
                        rest->remove(0, 1);
                    });
                    drip->start(r.dripMs);
                    return;
                }
                // disconnectFromHost lets pending bytes go out before it closes, so the reply is
                // not cut by calling it right after the write.
                s->write(r.bytes);
                if (!r.keepOpen)
                    s->disconnectFromHost();
            });
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }
    // Compares the whole entry, so asking for /files/setup.exe does not count its .sig, and a POST
    // to the same path is left out.
    int count(const QString &path) const { return int(requests.count("GET " + path)); }
};

// A little over 5000 bytes: above the caps of 100 and 1000 bytes that some tests set, and well
// below the 1 MB one.
const QByteArray kInstaller = QByteArray("#!/bin/sh\necho installatore PLUVEX\n") + QByteArray(5000, 'x');
const QString kLinkError = QStringLiteral("Errore nel collegamento al sito di ORVEL");
const QString kVerifyFailed = QStringLiteral(
    "L'aggiornamento scaricato non ha superato la verifica della firma digitale e non verrà installato.");
// Ends in a line break because the address that failed follows it; when the reply holds no address
// the message stops here.
const QString kDownloadError = QStringLiteral("Errore nello scaricamento dell'aggiornamento da:\r\n");
const QString kQuestion =
    QStringLiteral("L'installatore dell'aggiornamento è stato scaricato.\r\nVolete procedere ora con l'installazione?");

// The files of the update in the program folder (temporary names included).
QStringList updateFiles()
{
    // Sorted by name so that the list can be compared as a whole: the installer comes before its
    // .sig.
    return QDir(ProgramDir())
        .entryList({QStringLiteral("aggiornamento-pluvex*")}, QDir::Files | QDir::Hidden, QDir::Name);
}

// Sets the modification time, which the update compares with the server's stamp. A failed ASSERT
// leaves this helper only; the calling test goes on.
void setStamp(const QString &path, const QDateTime &when)
{
    // ReadWrite keeps the contents, where WriteOnly would empty the file; setFileTime needs the
    // file open.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// Gives each test a running main window, its own server and its own key. Nothing is offered until
// the test calls offer() or sets a route, and ended counts how often the program was asked to end.
class ProgramUpdate : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Short enough that a reply which never completes fails the test within seconds; tests
        // about stalled servers lower the limits further, and one about cancelling raises the idle
        // one.
        updateLimits().requestTimeoutMs = 3000;
        updateLimits().downloadIdleTimeoutMs = 3000;
        // Counts the request instead of ending the process, which would take the test run with it.
        SetEndProgramHandler([this] { ++ended; });
        OpenSettings("\\ORVEL\\PLUVEX\\Web")->setValue("Server", server.base());
        // The update accepts what this key signs, so offer() can produce valid signatures without
        // the real signer's private key.
        OpenSettings("\\ORVEL\\PLUVEX\\Web")->setValue("UpdateSigner", QString::fromLatin1(key.publicPem()));
        RunUnitInitialisations();
        CreateApplicationObjects(*qApp);
        FormPluvexMain->show();
        QApplication::processEvents();
        // A completed download waits in its window for the user: by default "Chiudi".
        onCompleted = [](TFormDownloadProgress *w) { w->btClose->click(); };
        // The update action blocks in its modal window, so test code can run only from a timer
        // that this window's event loop serves. The watch looks every 20 ms.
        completionWatch.setInterval(20);
        QObject::connect(&completionWatch, &QTimer::timeout, [this] {
            // Both conditions matter: a window still downloading has nothing to close, and one
            // already hidden must not be handed over again. A handler that leaves the window open
            // is called again at the next tick.
            auto *w = qobject_cast<TFormDownloadProgress *>(QApplication::activeModalWidget());
            if (w && w->completed() && w->isVisible())
                onCompleted(w);
        });
        completionWatch.start();
    }
    void TearDown() override
    {
        DestroyApplicationObjects();
        // The handler captures this fixture, so it must be gone before the fixture is.
        SetEndProgramHandler({});
        // The limits are shared by the whole process; a test's tiny caps or time-outs would
        // otherwise carry over into the next one.
        updateLimits() = UpdateLimits();
    }
    QString installerUrl() const { return server.base() + "/files/setup.exe"; }
    // The server offers an installer with this stamp, its bytes and signature.
    void offer(const QString &stamp, const QByteArray &bytes = kInstaller, QByteArray signature = {})
    {
        // The default argument is a null array and means "sign these bytes with the test key". An
        // empty but non-null signature is served as it is.
        if (signature.isNull())
            signature = key.sign(bytes);
        // The reply body is two letters, a 14-digit stamp, a space and the address, for example
        // OK20300101000000 followed by the installer's URL.
        server.routes["/support/upd_pluvex.php"] = {
            httpOk("OK" + stamp.toLatin1() + " " + installerUrl().toLatin1() + "\r\n")};
        server.routes["/files/setup.exe"] = {httpOk(bytes)};
        server.routes["/files/setup.exe.sig"] = {httpOk(signature)};
    }
    // An installer downloaded earlier, with its signature, written at the given time.
    void downloadedBefore(const QDateTime &when, const QByteArray &bytes = kInstaller)
    {
        test::writeFile(InstallerFileName(), bytes);
        test::writeFile(InstallerFileName() + ".sig", key.sign(bytes));
        // Set last, because writing the file moves its modification time to now.
        setStamp(InstallerPath(), when);
    }
    QStringList shownTexts() const
    {
        QStringList t;
        for (const MessageRequest &r : test::messages().shown)
            t << r.text;
        return t;
    }

    // Its port changes with each test, so expected addresses are built from base() and not written
    // out.
    LocalServer server;
    TestKey key;
    int ended = 0;
    std::function<void(TFormDownloadProgress *)> onCompleted;
    // Declared after onCompleted and so destroyed before it: the timer cannot call a handler that
    // no longer exists.
    QTimer completionWatch;
};

} // namespace

TEST(UpdateReply, StrictReading)
{
    // The address the reply came from; an installer is accepted only when scheme, host and port
    // agree with it.
    const QUrl server("https://www.orvel.it");
    // For an address that is not allowed the stamp is still returned but the url is empty; for an
    // unreadable reply both are empty.
    struct Case {
        QByteArray body;
        UpdateReply::Problem problem;
        const char *stamp;
        const char *url;
    };
    // The accepted rows show what is tolerated: the first two characters and the separator may be
    // anything, the host is compared without case, an explicit 443 equals the https default, and
    // line ends after the address are dropped. The refused ones each spoil one thing: a digit, a
    // date or time part, the host, the scheme, the port, user information, a space or the path.
    const Case cases[] = {
        {"OK20240506070809 https://www.orvel.it/files/setup.exe", UpdateReply::None, "20240506070809",
         "https://www.orvel.it/files/setup.exe"},
        {"OK20240506070809 https://WWW.orvel.it:443/a.exe\r\n\r\n", UpdateReply::None, "20240506070809",
         "https://www.orvel.it:443/a.exe"},
        {"xx20240506070809|https://www.orvel.it/a.exe\n", UpdateReply::None, "20240506070809",
         "https://www.orvel.it/a.exe"},
        {"", UpdateReply::Unreadable, "", ""},
        {"OK2024050607", UpdateReply::Unreadable, "", ""},
        {"OK2024O506070809 https://www.orvel.it/a.exe", UpdateReply::Unreadable, "", ""},
        {"OK20241306070809 https://www.orvel.it/a.exe", UpdateReply::Unreadable, "", ""}, // month 13
        {"OK20240506250809 https://www.orvel.it/a.exe", UpdateReply::Unreadable, "", ""}, // hour 25
        {"OK20240506070809 https://www.orvel.it/\xc3\xa0.exe", UpdateReply::Unreadable, "", ""},
        {"OK20240506070809 https://www.orvel.it/a.exe\r\nX", UpdateReply::Unreadable, "",
         ""}, // only trailing line ends go
        {"OK20240506070809", UpdateReply::MissingAddress, "20240506070809", ""},
        {"OK20240506070809 ", UpdateReply::MissingAddress, "20240506070809", ""},
        {"OK20240506070809 https://www.evil.example/a.exe", UpdateReply::AddressNotAllowed, "20240506070809", ""},
        {"OK20240506070809 https://www.orvel.it.evil.example/a.exe", UpdateReply::AddressNotAllowed, "20240506070809",
         ""},
        {"OK20240506070809 http://www.orvel.it/a.exe", UpdateReply::AddressNotAllowed, "20240506070809", ""},
        {"OK20240506070809 https://www.orvel.it:8443/a.exe", UpdateReply::AddressNotAllowed, "20240506070809", ""},
        {"OK20240506070809 https://user@www.orvel.it/a.exe", UpdateReply::AddressNotAllowed, "20240506070809", ""},
        {"OK20240506070809 https://www.orvel.it/a b.exe", UpdateReply::AddressNotAllowed, "20240506070809", ""},
        {"OK20240506070809 file:///etc/passwd", UpdateReply::AddressNotAllowed, "20240506070809", ""},
        {"OK20240506070809 https://www.orvel.it", UpdateReply::AddressNotAllowed, "20240506070809", ""},
    };
    for (const Case &c : cases) {
        const UpdateReply r = ParseUpdateReply(c.body, server);
        // The body is printed with each expectation, since the loop gives no other hint as to
        // which row failed.
        EXPECT_EQ(r.problem, c.problem) << c.body.constData();
        EXPECT_EQ(r.stamp, QString::fromLatin1(c.stamp)) << c.body.constData();
        EXPECT_EQ(r.url.toString(), QString::fromLatin1(c.url)) << c.body.constData();
    }
    // A loopback test server over plain http.
    EXPECT_EQ(ParseUpdateReply("OK20240506070809 http://127.0.0.1:8080/a.exe", QUrl("http://127.0.0.1:8080")).problem,
              UpdateReply::None);
    // The port is part of the comparison even on loopback: 8081 is refused for a server at 8080.
    EXPECT_EQ(ParseUpdateReply("OK20240506070809 http://127.0.0.1:8081/a.exe", QUrl("http://127.0.0.1:8080")).problem,
              UpdateReply::AddressNotAllowed);
}

TEST(UpdateReply, DownloadedInstallerIsOfferedWhenNotOlderThanTheReply)
{
    const QString path = test::writeFile("aggiornamento-pluvex.exe", "x");
    // A file that does not exist is not offered, whatever the stamp says.
    EXPECT_FALSE(OfferDownloadedInstaller("20240506070809", ProgramDir() + "nessuno.exe"));
    setStamp(path, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    // The stamp is year, month, day, hour, minute and second without separators, so 6 May 2024 at
    // 7:08:09 gives 20240506070809. The three checks that follow turn on a difference of one
    // second.
    EXPECT_EQ(FileStamp(path), "20240506070809");
    EXPECT_TRUE(OfferDownloadedInstaller("20240506070809", path));  // equal
    EXPECT_TRUE(OfferDownloadedInstaller("20231231235959", path));  // older
    EXPECT_FALSE(OfferDownloadedInstaller("20240506070810", path)); // newer
    // The dialog's results count from 100 in the order of its buttons. Only the first two lead to
    // an action here; closing the dialog or an id that is none of its links goes back to the
    // program.
    EXPECT_EQ(DownloadedChoiceFor(100), DownloadedChoice::DownloadAgain);
    EXPECT_EQ(DownloadedChoiceFor(101), DownloadedChoice::StartDownloaded);
    EXPECT_EQ(DownloadedChoiceFor(102), DownloadedChoice::BackToProgram);
    EXPECT_EQ(DownloadedChoiceFor(-1), DownloadedChoice::BackToProgram); // closed without a choice
    EXPECT_EQ(DownloadedChoiceFor(2), DownloadedChoice::BackToProgram);
}

TEST(InstallerSignature, DetachedSignatures)
{
    // Two keys of the same kind, so that a signature can be well formed and still come from the
    // wrong signer, and one RSA key to show that the check takes the algorithm from the PEM key.
    const TestKey ed, other, rsa("RSA");
    const QByteArray data = "contenuto dell'installatore";
    QByteArray changed = data;
    // Changes one byte and keeps the length, so a comparison of sizes alone would not notice.
    changed[3] = 'X';
    const QByteArray sig = ed.sign(data);
    EXPECT_TRUE(VerifyDetachedSignature(data, sig, ed.publicPem()).ok);
    EXPECT_TRUE(VerifyDetachedSignature(data, rsa.sign(data), rsa.publicPem()).ok);
    EXPECT_FALSE(VerifyDetachedSignature(changed, sig, ed.publicPem()).ok);
    // One byte short, 63 of 64: the length of the signature counts too.
    EXPECT_FALSE(VerifyDetachedSignature(data, sig.left(sig.size() - 1), ed.publicPem()).ok);
    EXPECT_FALSE(VerifyDetachedSignature(data, other.sign(data), ed.publicPem()).ok);
    EXPECT_FALSE(VerifyDetachedSignature(data, rsa.sign(changed), rsa.publicPem()).ok);
    // An empty signature gets its own message, distinct from one that does not match.
    const SignatureCheck none = VerifyDetachedSignature(data, {}, ed.publicPem());
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.error, "La firma digitale manca.");
    // The PEM frame is right but its content is no key, so the error must name the key and not the
    // signature.
    const SignatureCheck badKey =
        VerifyDetachedSignature(data, sig, "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n");
    EXPECT_FALSE(badKey.ok);
    EXPECT_EQ(badKey.error, "La chiave pubblica del firmatario non è valida.");
    // The built-in signer is a real key (a signature of ours does not pass it).
    const SignatureCheck builtIn = VerifyDetachedSignature(data, sig, UpdateSignerPublicKey());
    EXPECT_FALSE(builtIn.ok);
    // This message can come only after the key was read: a broken built-in key would give the
    // error about the public key instead.
    EXPECT_EQ(builtIn.error, "La firma digitale non corrisponde al file.");
}

TEST(InstallerSignature, TheCheckedBytesAreTheCopyThatIsStarted)
{
    const TestKey key;
    const QString path = test::writeFile("aggiornamento-pluvex.exe", kInstaller);
    test::writeFile("aggiornamento-pluvex.exe.sig", key.sign(kInstaller));
    // The last two arguments are the largest sizes read: 1 << 20 is 1,048,576 bytes for the
    // installer, and 4096 for the signature.
    const VerifiedInstaller v = PrepareVerifiedInstaller(path, path + ".sig", key.publicPem(), 1 << 20, 4096);
    ASSERT_TRUE(v.ok) << v.error.toStdString();
    EXPECT_NE(v.path, path);
    // Overwrites the download after the check; the copy must still hold the bytes that were
    // checked.
    test::writeFile("aggiornamento-pluvex.exe", "cambiato dopo la verifica");
    EXPECT_EQ(test::readFile(v.path), kInstaller);
    // Masks out the owner's bits and expects nothing to be left: neither group nor others may read
    // or write the copy.
    EXPECT_EQ(QFile::permissions(v.path) &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // The folder counts as well as the file: whoever can write to it could replace the copy by
    // another file of the same name.
    EXPECT_EQ(QFile::permissions(QFileInfo(v.path).absolutePath()) &
                  (QFileDevice::WriteGroup | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    // Takes away the private folder together with the copy in it, not just the file.
    DiscardVerifiedInstaller(v);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(v.path).absolutePath()));

    // The changed file, a missing signature and a file over the cap fail and leave nothing.
    EXPECT_FALSE(PrepareVerifiedInstaller(path, path + ".sig", key.publicPem(), 1 << 20, 4096).ok);
    // Puts the right contents back, so that in the next two calls the missing signature and the
    // cap are the only reasons to refuse.
    test::writeFile("aggiornamento-pluvex.exe", kInstaller);
    EXPECT_FALSE(PrepareVerifiedInstaller(path, path + ".nessuna", key.publicPem(), 1 << 20, 4096).ok);
    EXPECT_FALSE(PrepareVerifiedInstaller(path, path + ".sig", key.publicPem(), 100, 4096).ok);
    // With everything in order again it succeeds, which shows that the refusals above came from
    // the one thing changed in each.
    EXPECT_TRUE(PrepareVerifiedInstaller(path, path + ".sig", key.publicPem(), 1 << 20, 4096).ok);
}

// Each refusal says what happened: a missing signature, one too large to be one, an installer
// over its cap.
TEST(InstallerSignature, RefusalsSayWhatHappened)
{
    const TestKey key;
    const QString path = test::writeFile("aggiornamento-pluvex.exe", kInstaller);
    const QString sig = test::writeFile("aggiornamento-pluvex.exe.sig", key.sign(kInstaller));
    // 5000 bytes, over the 4096 allowed for a signature.
    const QString big = test::writeFile("grande.sig", QByteArray(5000, 's'));
    struct Case {
        QString signature;
        qint64 maxInstaller, maxSignature;
        QString error;
    };
    // Each row breaks one thing and the last none, so the empty error stands for success. The
    // sizes in the texts are the caps passed in, not the sizes of the files.
    const Case cases[] = {
        {path + ".nessuna", 1 << 20, 4096, "La firma digitale manca."},
        {big, 1 << 20, 4096,
         QString::fromUtf8("Il file della firma digitale è più grande di 4096 byte: non è una "
                           "firma.")},
        {sig, 100, 4096,
         QString::fromUtf8("Il file dell'aggiornamento è più grande di 100 byte: non è un "
                           "aggiornamento.")},
        {sig, 1 << 20, 4096, ""},
    };
    for (const Case &c : cases) {
        const VerifiedInstaller v =
            PrepareVerifiedInstaller(path, c.signature, key.publicPem(), c.maxInstaller, c.maxSignature);
        EXPECT_EQ(v.error, c.error);
        // Keeps the two fields in step: ok is true exactly when there is no error text.
        EXPECT_EQ(v.ok, c.error.isEmpty());
        // Called for refused results too, so it has to cope with one that holds no copy.
        DiscardVerifiedInstaller(v);
    }
}

// The installer and its signature are read only when they are regular files: a named pipe kept
// the read waiting for good, a link to /dev/zero read 537 MB in 22 s before its refusal.
TEST(InstallerSignature, OnlyRegularFilesAreRead)
{
    const TestKey key;
    const QString path = test::writeFile("aggiornamento-pluvex.exe", kInstaller);
    const QString sig = test::writeFile("aggiornamento-pluvex.exe.sig", key.sign(kInstaller));
    const QString pipe = test::programDir() + "tubo";
    // Opening a pipe for reading waits until somebody opens it for writing, so the kind of file
    // has to be known before a normal open.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zero = test::programDir() + "zero";
    // A symbolic link to a device that yields zeros without end: its size says nothing about how
    // much a read would return.
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    const QString notInstaller =
        QString::fromUtf8("Il file dell'aggiornamento non è un file regolare: non è un aggiornamento.");
    const QString notSignature =
        QString::fromUtf8("Il file della firma digitale non è un file regolare: non è una firma.");
    // The first four rows put the pipe and the link in either place; the last shows that a missing
    // installer is said to be missing, not irregular.
    const struct {
        QString installer, signature, error;
    } cases[] = {
        {pipe, sig, notInstaller},
        {zero, sig, notInstaller},
        {path, pipe, notSignature},
        {path, zero, notSignature},
        {test::programDir() + "manca.exe", sig, QString::fromUtf8("Il file dell'aggiornamento non c'è.")},
    };
    // Created before the loop and asked after it, so it covers the cases that use the pipe.
    const test::PipeWatchdog watchdog({pipe});
    for (const auto &c : cases) {
        // Made anew for each case, so that the growth measured belongs to this call alone.
        test::HeapGrowth heap;
        const qint64 cpu = test::threadCpuMs();
        // The cap is 512 MB on purpose: the refusal must come from the kind of file, and reading
        // up to the cap would break the 100 MB limit on memory below.
        const VerifiedInstaller v =
            PrepareVerifiedInstaller(c.installer, c.signature, key.publicPem(), 512LL << 20, 4096);
        EXPECT_EQ(v.error, c.error);
        EXPECT_FALSE(v.ok);
        EXPECT_LT(test::threadCpuMs() - cpu, test::kCpuSecondMs) << c.installer.toStdString();
        EXPECT_LT(heap.maxMb(), 100) << c.installer.toStdString();
        DiscardVerifiedInstaller(v);
    }
    EXPECT_FALSE(watchdog.opened());
}

// Endless replies in chunks, sent as fast as they are taken: the file stops at its cap and an
// error reply at a small cap of its own (not the file's), a failure that names the cap (not the
// cancel at 20 s) with a few megabytes sent and held, never the gigabytes held until the time-out.
TEST(InstallerDownloads, EndlessChunkedRepliesStopAtTheirCap)
{
    struct Case {
        QByteArray status;
        qint64 cap;
        QString error;
    };
    // The second row has a cap of 512 MB for the file, yet its reply must stop long before: an
    // error body is not the file and is held to a limit of its own.
    const Case cases[] = {{"HTTP/1.1 200 OK", 10 << 20, QStringLiteral("File troppo grande")},
                          {"HTTP/1.1 500 Internal Server Error", 512 << 20, QStringLiteral("Risposta troppo grande")}};
    for (const Case &c : cases) {
        test::EndlessChunkServer server(c.status);
        InstallerDownload download;
        QEventLoop loop;
        QObject::connect(&download, &InstallerDownload::finished, &loop, &QEventLoop::quit);
        // The loop is the timer's context object and is destroyed before download, so the lambda
        // cannot run later on an object that is gone. In a good run it does not fire at all.
        QTimer::singleShot(20000, &loop, [&] { download.cancel(); });
        test::HeapGrowth heap;
        download.start({{QUrl(server.base() + "/files/setup.exe"), ProgramDir() + "setup.exe", c.cap}});
        // The download may already be over when start() returns; its quit() would then have come
        // before exec(), and the loop would wait in vain.
        if (download.isRunning())
            loop.exec();
        EXPECT_EQ(download.outcome().kind, DownloadOutcome::Failed) << c.status.constData();
        EXPECT_EQ(download.outcome().error, c.error);
        // 16 MB are left for what the sockets buffer beyond the cap. For the 200 reply the bound
        // is 16 MB + 10 MB, 27,262,976 bytes; for the 500 it is 16 MB alone, although the file's
        // cap is 512 MB.
        EXPECT_LT(server.sent(), (16 << 20) + (c.status.contains("200") ? c.cap : 0)) << c.status.constData();
        EXPECT_LT(heap.maxMb(), 48) << c.status.constData();
        // The pattern also catches names that begin with setup.exe and go on, so a part file left
        // behind would fail the test.
        EXPECT_TRUE(QDir(ProgramDir()).entryList({"setup.exe*"}, QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST(SupportLinks, MailAddressMustBePlain)
{
    EXPECT_EQ(SupportMailUrl("assistenza@orvel.it").toString(), "mailto:assistenza@orvel.it");
    // Spaces around the address are trimmed, while dots and a plus in the local part stay as they
    // are.
    EXPECT_EQ(SupportMailUrl(" a.b+c@mail.orvel.it ").toString(), "mailto:a.b+c@mail.orvel.it");
    // In a mailto link a question mark or an ampersand would add fields and a comma a second
    // recipient, so such text yields an invalid URL rather than a link with extras.
    for (const char *bad : {"", "assistenza", "a@b.it?attach=/etc/passwd", "a@b.it,c@d.it", "a b@c.it",
                            "a@b.it&cc=x@y.it", "@orvel.it", "a@"})
        EXPECT_FALSE(SupportMailUrl(bad).isValid()) << bad;
}

TEST_F(ProgramUpdate, ActionsAndLinksAreAvailable)
{
    auto *w = FormPluvexMain;
    EXPECT_TRUE(w->acUpdate->isEnabled());
    EXPECT_TRUE(w->acTele->isEnabled());
    EXPECT_TRUE(w->cxButton48->isEnabled());
    EXPECT_TRUE(w->cxButton78->isEnabled());
    EXPECT_EQ(w->cxButton48->toolTip(), "Scarica l'installatore dell'ultimo aggiornamento disponibile");
    QTest::mouseClick(w->Image5, Qt::LeftButton);
    QTest::mouseClick(w->Label3, Qt::LeftButton);
    // The key press stands for a user without a mouse: the label must take the focus and answer to
    // Return as it does to a click.
    w->cxLabel106->setFocus();
    QTest::keyClick(w->cxLabel106, Qt::Key_Return);
    // The list follows the order of the actions above: image, label, then the mail address.
    EXPECT_EQ(test::launches().urls,
              (QList<QUrl>{QUrl(server.base() + "/pluvex/supporto.html"), QUrl(server.base() + "/pluvex/supporto.html"),
                           QUrl("mailto:assistenza@orvel.it")}));
    EXPECT_TRUE(test::messages().shown.isEmpty());

    // No browser and no mail program: each link says what it could not open.
    test::launches().result = false;
    QTest::mouseClick(w->Label3, Qt::LeftButton);
    w->cxLabel106Click();
    ASSERT_EQ(test::messages().shown.size(), 2);
    EXPECT_EQ(test::messages().shown[0].kind, mkErrore);
    // Only the start is compared; what comes after the last line break is left open.
    EXPECT_TRUE(test::messages().shown[0].text.startsWith("Impossibile aprire la pagina:\r\n" + server.base() +
                                                          "/pluvex/supporto.html\r\n"));
    EXPECT_TRUE(
        test::messages().shown[1].text.startsWith("Impossibile scrivere un messaggio a:\r\nassistenza@orvel.it\r\n"));

    // An address that is not one plain address is not handed to the desktop, and is said so.
    OpenSettings("\\ORVEL\\PLUVEX\\Web")->setValue("SupportMail", "a@b.it?attach=/etc/passwd");
    w->cxLabel106Click();
    // Three links opened and two that failed make five, since the recorder also keeps failed
    // attempts. The malformed address adds none, so it was stopped before the desktop was asked.
    EXPECT_EQ(test::launches().urls.size(), 5);
    ASSERT_EQ(test::messages().shown.size(), 3);
    EXPECT_EQ(test::messages().shown[2].text,
              "L'indirizzo di posta dell'assistenza non è valido: a@b.it?attach=/etc/passwd");
}

TEST_F(ProgramUpdate, NewerStampDownloadsWithoutAskingAndStartsTheCheckedCopy)
{
    offer("20300101000000");
    // Answers are indexes into the buttons of the dialog and are used up in the order the dialogs
    // appear.
    test::messages().answers = {0}; // "Si"
    FormPluvexMain->acUpdate->trigger();
    ASSERT_EQ(shownTexts(), QStringList{kQuestion});
    EXPECT_EQ(test::messages().shown.at(0).instruction, "Conferma");
    ASSERT_EQ(test::launches().processes.size(), 1);
    const QString started = test::launches().processes.at(0).at(0);
    // A recorded launch lists the program first and then its parameters, so a size of 1 means none
    // were passed.
    EXPECT_EQ(test::launches().processes.at(0).size(), 1); // no parameters
    EXPECT_NE(started, InstallerPath());
    // What starts is a copy in another place, with the same bytes as the download.
    EXPECT_EQ(test::readFile(started), kInstaller);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(test::readFile(InstallerPath()), kInstaller);
    EXPECT_EQ(updateFiles(), (QStringList{"aggiornamento-pluvex.exe", "aggiornamento-pluvex.exe.sig"}));
    // The signature is fetched after the installer, and both before the user is asked anything.
    EXPECT_EQ(server.requests,
              (QStringList{"POST /support/upd_pluvex.php", "GET /files/setup.exe", "GET /files/setup.exe.sig"}));
    const QByteArray request = server.heads.at(0).toLower();
    EXPECT_TRUE(request.contains("user-agent: webpost")) << request.constData();
    EXPECT_TRUE(request.contains("content-type: application/x-www-form-urlencoded"));
    // The form has the single field chi with an empty value; the head is lowered for the
    // comparison because header names have no fixed case.
    EXPECT_TRUE(request.endsWith("\r\n\r\nchi="));
    EXPECT_TRUE(server.heads.at(1).toLower().contains("user-agent: webcopy"));
    // The copy outlives the update, because the installer is started from it; the test has to
    // remove its folder itself.
    QDir(QFileInfo(started).absolutePath()).removeRecursively();
}

TEST_F(ProgramUpdate, AnswerNoKeepsTheProgramAndTheFile)
{
    offer("20300101000000");
    test::messages().answers = {1}; // "No"
    FormPluvexMain->acUpdate->trigger();
    EXPECT_EQ(shownTexts(), QStringList{kQuestion});
    EXPECT_TRUE(test::launches().processes.isEmpty());
    EXPECT_EQ(ended, 0);
    // The download stays on disk, so the next update can offer it instead of fetching it again.
    EXPECT_EQ(test::readFile(InstallerPath()), kInstaller);
    EXPECT_TRUE(FormPluvexMain->acUpdate->isEnabled());
}

TEST_F(ProgramUpdate, DownloadedInstallerNotOlderThanTheReplyAsksFirst)
{
    const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 9));
    // Other bytes than the file already there, so reading the file afterwards tells whether it was
    // replaced.
    const QByteArray newer = kInstaller + "v2";
    struct Case {
        const char *stamp;
        int answer; // index of the command link; -1 closes the dialog
        bool downloads;
        bool starts;
    };
    const Case cases[] = {
        {"20240506070809", -1, false, false}, // equal stamp; closed: back to the program
        {"20240506070809", 2, false, false},  // "Tornare al programma"
        {"20240101000000", 1, false, true},   // older stamp; start the one downloaded
        {"20240506070809", 0, true, false},   // download again, then answer No
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        // Written again for each case, because the one that downloads replaces it.
        downloadedBefore(when);
        offer(c.stamp, newer);
        server.requests.clear();
        test::messages().shown.clear();
        // The second answer is meant for the question after a download, and only the last case
        // gets that far.
        test::messages().answers = {c.answer, 1};
        test::launches().processes.clear();
        ended = 0;
        FormPluvexMain->acUpdateExecute();
        ASSERT_FALSE(test::messages().shown.isEmpty());
        const MessageRequest &dialog = test::messages().shown.at(0);
        EXPECT_TRUE(dialog.commandLinks);
        EXPECT_EQ(dialog.title, "ORVEL - Calcolatrice");
        EXPECT_EQ(dialog.instruction, "Attenzione");
        EXPECT_EQ(dialog.text, "L'ultimo aggiornamento scaricato è quello più attuale.");
        EXPECT_EQ(dialog.buttons, (QStringList{"Scaricare di nuovo l'aggiornamento",
                                               "Lanciare l'aggiornamento già scaricato", "Tornare al programma"}));
        EXPECT_EQ(server.count("/files/setup.exe"), c.downloads ? 1 : 0);
        EXPECT_EQ(test::readFile(InstallerPath()), c.downloads ? newer : kInstaller);
        // A download brings a second dialog, the question whether to install; the other choices
        // end after the first.
        EXPECT_EQ(test::messages().shown.size(), c.downloads ? 2 : 1);
        EXPECT_EQ(test::launches().processes.size(), c.starts ? 1 : 0);
        EXPECT_EQ(ended, c.starts ? 1 : 0);
        if (c.starts) {
            const QString started = test::launches().processes.at(0).at(0);
            EXPECT_EQ(test::readFile(started), kInstaller);
            QDir(QFileInfo(started).absolutePath()).removeRecursively();
        }
    }
    // A reply newer than the file downloads without asking.
    downloadedBefore(when);
    // One second later than the file's 07:08:09, which is enough to count as newer and skip the
    // choice.
    offer("20240506070810", newer);
    test::messages().shown.clear();
    test::messages().answers = {1};
    FormPluvexMain->acUpdateExecute();
    EXPECT_EQ(shownTexts(), QStringList{kQuestion});
    EXPECT_EQ(test::readFile(InstallerPath()), newer);
}

// A failed request names its cause after the link error: a reply that is no update, one too
// large, an error status, a redirect loop, no server.
TEST_F(ProgramUpdate, BadRepliesReportAndStartNothing)
{
    struct Case {
        QByteArray reply;
        QString message;
    };
    const QString other = "https://www.evil.example/setup.exe";
    const QString unreadable = kLinkError + ":\r\nRisposta del server non leggibile: non indica un aggiornamento";
    // The two kinds of message mark how far the update came. A reply that cannot be read or is too
    // large is a link error; one with a good stamp but a missing or foreign address is a download
    // error, with the address added when there is one.
    const Case cases[] = {
        {httpOk(""), unreadable},
        {httpOk("OK2024"), unreadable},
        {httpOk("OK20241306070809 " + installerUrl().toLatin1()), unreadable},
        {httpOk("OK2030010100000X " + installerUrl().toLatin1()), unreadable},
        {httpOk("OK20300101000000 " + QByteArray(5000, 'a')), kLinkError + ":\r\nRisposta troppo grande"},
        {"HTTP/1.1 302 Found\r\nLocation: /support/upd_pluvex.php\r\nContent-Length: 0\r\nConnection: "
         "close\r\n\r\n",
         kLinkError + ":\r\n" + RedirectLoopText()},
        {httpOk("OK20300101000000\r\n"), kDownloadError},
        {httpOk("OK20300101000000 " + other.toLatin1()), kDownloadError + other + "\r\nIndirizzo non ammesso"},
    };
    for (const Case &c : cases) {
        server.routes["/support/upd_pluvex.php"] = {c.reply};
        test::messages().shown.clear();
        FormPluvexMain->acUpdateExecute();
        EXPECT_EQ(shownTexts(), QStringList{c.message}) << c.reply.constData();
        // value(0) gives an empty request if nothing was shown, so the expectation fails without
        // reading past the end.
        EXPECT_EQ(test::messages().shown.value(0).instruction, "Errore");
    }
    // An error status and no server at all: the network's own words after the link error.
    server.routes["/support/upd_pluvex.php"] = {httpStatus(500, "Internal Server Error")};
    test::messages().shown.clear();
    FormPluvexMain->acUpdateExecute();
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith(kLinkError + ":\r\n")) << shownTexts()[0].toStdString();
    EXPECT_TRUE(shownTexts()[0].contains("Internal Server Error")) << shownTexts()[0].toStdString();
    // Holds for the replies above as well: the requests are not cleared in between, so none of
    // them led to a download.
    EXPECT_EQ(server.count("/files/setup.exe"), 0);
    EXPECT_TRUE(test::launches().processes.isEmpty());
    EXPECT_TRUE(updateFiles().isEmpty());
    EXPECT_EQ(ended, 0);

    server.close();
    test::messages().shown.clear();
    FormPluvexMain->acUpdateExecute();
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith(kLinkError + ":\r\n")) << shownTexts()[0].toStdString();
    // 3 is the length of the colon and line break after the link error; anything beyond it is the
    // cause, whose wording belongs to the network library.
    EXPECT_GT(shownTexts()[0].size(), kLinkError.size() + 3);
}

TEST_F(ProgramUpdate, StalledServersTimeOut)
{
    updateLimits().requestTimeoutMs = 300;
    updateLimits().downloadIdleTimeoutMs = 300;
    // Announces 40 bytes, sends 2 and keeps the connection open, so the client waits for the other
    // 38 until its time-out.
    server.routes["/support/upd_pluvex.php"] = {QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\nOK"), true};
    QElapsedTimer clock;
    clock.start();
    FormPluvexMain->acUpdateExecute();
    EXPECT_EQ(shownTexts(), QStringList{kLinkError + ":\r\nTempo di attesa scaduto"});

    // A download that stops half-way keeps the installer that was there.
    downloadedBefore(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    offer("20300101000000");
    // 1000 of 100000 bytes and then silence. The file from 2020 is older than the stamp, so the
    // download starts without a question.
    server.routes["/files/setup.exe"] = {
        QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n") + QByteArray(1000, 'z'), true};
    test::messages().shown.clear();
    FormPluvexMain->acUpdateExecute();
    EXPECT_EQ(shownTexts(), QStringList{kDownloadError + installerUrl() + "\r\nTempo di attesa scaduto"});
    // One bound for both stalls, far above the two time-outs of 300 ms so that a slow machine
    // passes.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(test::readFile(InstallerPath()), kInstaller);
    // The part received so far is gone, and the old installer and its signature are still a pair.
    EXPECT_EQ(updateFiles(), (QStringList{"aggiornamento-pluvex.exe", "aggiornamento-pluvex.exe.sig"}));
    EXPECT_TRUE(test::launches().processes.isEmpty());
    EXPECT_TRUE(FormPluvexMain->acUpdate->isEnabled());
}

// A server that drips a byte at a time is never silent, so the idle time-out never came: the
// download stops once less than the least rate arrives over a whole window, and the progress
// window says so from the start.
TEST_F(ProgramUpdate, ADownloadTooSlowStopsAndTheWindowSaysTheRule)
{
    // The rate and the window multiply: 1024 bytes a second over 2000 ms require 2048 bytes in
    // each window.
    updateLimits().downloadLeastBytesPerSecond = 1024;
    updateLimits().downloadRateWindowMs = 2000;
    downloadedBefore(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    offer("20300101000000");
    // One byte every 50 ms is about 40 bytes in 2 seconds, far below the 2048 required, while the
    // gap stays far below the idle limit of 3000 ms.
    server.routes["/files/setup.exe"] = {httpOk(kInstaller), true, 50};
    QString rule;
    QTimer look;
    // The label exists only while the modal window is up, inside the call below, so its text is
    // copied from a timer.
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (auto *w = qobject_cast<TFormDownloadProgress *>(QApplication::activeModalWidget()))
            rule = w->lbLeastRate->text();
    });
    look.start(20);
    QElapsedTimer clock;
    clock.start();
    FormPluvexMain->acUpdateExecute();
    EXPECT_LT(clock.elapsed(), 10000);
    // The 2 seconds and the 1 KB come from the limits set above.
    EXPECT_EQ(rule, "Lo scaricamento si interrompe se per 2 secondi arrivano meno di 1 KB al secondo.");
    ASSERT_EQ(shownTexts().size(), 1);
    const QString slow = kDownloadError + installerUrl() +
                         "\r\nScaricamento troppo lento: negli ultimi 2 secondi "
                         "sono arrivati ";
    // The number of bytes in the middle depends on timing, so the text is compared before and
    // after it.
    EXPECT_TRUE(shownTexts()[0].startsWith(slow)) << shownTexts()[0].toStdString();
    EXPECT_TRUE(shownTexts()[0].endsWith(" byte, meno di 1 KB al secondo")) << shownTexts()[0].toStdString();
    EXPECT_EQ(test::readFile(InstallerPath()), kInstaller); // the one there before stays
    EXPECT_EQ(updateFiles(), (QStringList{"aggiornamento-pluvex.exe", "aggiornamento-pluvex.exe.sig"}));
    EXPECT_TRUE(test::launches().processes.isEmpty());
}

TEST_F(ProgramUpdate, FailedDownloadsReportAndKeepNothing)
{
    offer("20300101000000");
    server.routes.remove("/files/setup.exe");
    FormPluvexMain->acUpdateExecute();
    // The 404 adds nothing after the address, whereas the 500 further down must add a cause.
    EXPECT_EQ(shownTexts(), QStringList{kDownloadError + installerUrl()});

    // Without its signature the installer is not kept either.
    offer("20300101000000");
    server.routes.remove("/files/setup.exe.sig");
    test::messages().shown.clear();
    FormPluvexMain->acUpdateExecute();
    // The message names the address of the signature, so it is clear which of the two files
    // failed.
    EXPECT_EQ(shownTexts(), QStringList{kDownloadError + installerUrl() + ".sig"});
    EXPECT_TRUE(updateFiles().isEmpty());

    offer("20300101000000");
    server.routes["/files/setup.exe"] = {httpStatus(500, "Internal Server Error")};
    test::messages().shown.clear();
    FormPluvexMain->acUpdateExecute();
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_TRUE(shownTexts().at(0).startsWith(kDownloadError + installerUrl() + "\r\n"));
    // Longer than the prefix alone: the cause must be there, whatever its wording.
    EXPECT_GT(shownTexts().at(0).size(), (kDownloadError + installerUrl() + "\r\n").size());

    // A file larger than allowed.
    updateLimits().maxInstallerBytes = 1000;
    offer("20300101000000");
    test::messages().shown.clear();
    FormPluvexMain->acUpdateExecute();
    // kInstaller is over 5000 bytes and the cap is now 1000.
    EXPECT_EQ(shownTexts(), QStringList{kDownloadError + installerUrl() + "\r\nFile troppo grande"});
    EXPECT_TRUE(updateFiles().isEmpty());
    EXPECT_TRUE(test::launches().processes.isEmpty());
    EXPECT_EQ(ended, 0);
}

// An error reply is read and dropped under a cap (an endless one no longer grows in memory until
// the program dies), and a redirect loop is called one.
TEST_F(ProgramUpdate, ErrorRepliesAreCappedAndRedirectLoopsNamed)
{
    updateLimits().maxInstallerBytes = 1000;
    const QString tooBig = kDownloadError + installerUrl() + "\r\nRisposta troppo grande";
    // The second reply announces 1,000,000,000 bytes, sends 5000 and stays open. The expected text
    // is the one about size, not the time-out, so the refusal cannot wait for the body to end.
    const LocalServer::Reply cases[] = {
        {"HTTP/1.1 500 Internal Server Error\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n" +
         QByteArray(100000, 'e')},
        // An endless body: it never ends, the download does.
        {"HTTP/1.1 500 Internal Server Error\r\nContent-Length: 1000000000\r\n\r\n" + QByteArray(5000, 'e'), true},
    };
    for (const LocalServer::Reply &reply : cases) {
        offer("20300101000000");
        server.routes["/files/setup.exe"] = reply;
        test::messages().shown.clear();
        FormPluvexMain->acUpdateExecute();
        EXPECT_EQ(shownTexts(), QStringList{tooBig});
        EXPECT_TRUE(updateFiles().isEmpty());
    }

    offer("20300101000000");
    // The redirect points back to the same path, so following it would go on without end.
    server.routes["/files/setup.exe"] = {
        "HTTP/1.1 302 Found\r\nLocation: /files/setup.exe\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"};
    test::messages().shown.clear();
    FormPluvexMain->acUpdateExecute();
    EXPECT_EQ(shownTexts(), QStringList{kDownloadError + installerUrl() +
                                        "\r\nTroppi reindirizzamenti: il server rimanda la richiesta da un "
                                        "indirizzo all'altro senza rispondere"});
    EXPECT_TRUE(updateFiles().isEmpty());
    EXPECT_TRUE(test::launches().processes.isEmpty());
}

TEST_F(ProgramUpdate, AnInstallerThatFailsItsCheckIsNotStarted)
{
    const TestKey stranger;
    // Three ways to be wrong: the right key over other bytes, a strange key over the right bytes,
    // and a byte that is no signature at all.
    const QList<QByteArray> signatures = {key.sign("un altro file"), stranger.sign(kInstaller), QByteArray("x")};
    for (const QByteArray &sig : signatures) {
        // Each round begins without an installer, so the one that is checked comes from this
        // round's download.
        QFile::remove(InstallerPath());
        offer("20300101000000", kInstaller, sig);
        test::messages().shown.clear();
        test::messages().answers = {0}; // "Si"
        FormPluvexMain->acUpdateExecute();
        // The question comes first and the refusal second: the signature is checked after the user
        // has agreed to install.
        ASSERT_EQ(test::messages().shown.size(), 2);
        EXPECT_TRUE(shownTexts().at(1).startsWith(kVerifyFailed)) << shownTexts().at(1).toStdString();
        EXPECT_EQ(test::messages().shown.at(1).instruction, "Errore");
    }
    // The one already downloaded, changed since: not started either.
    downloadedBefore(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    test::writeFile(InstallerFileName(), kInstaller + "virus");
    // Puts the time back after the write, so the file differs from the one signed in its contents
    // and not in its stamp.
    setStamp(InstallerPath(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    offer("20240101000000");
    test::messages().shown.clear();
    test::messages().answers = {1}; // "Lanciare l'aggiornamento già scaricato"
    FormPluvexMain->acUpdateExecute();
    ASSERT_EQ(test::messages().shown.size(), 2);
    EXPECT_TRUE(shownTexts().at(1).startsWith(kVerifyFailed));
    // The launches are not cleared in this test, so this covers the three signatures above too.
    EXPECT_TRUE(test::launches().processes.isEmpty());
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(FormPluvexMain->isVisible());

    // A start that fails is reported, not taken for done.
    offer("20300101000000");
    test::launches().result = false;
    test::messages().shown.clear();
    test::messages().answers = {0};
    FormPluvexMain->acUpdateExecute();
    // The second message, after the question. The program must stay open, since no installer is
    // running to take over.
    EXPECT_EQ(shownTexts().value(1), "Non è stato possibile avviare l'installatore dell'aggiornamento.");
    EXPECT_EQ(ended, 0);
}

namespace {
// Changes the downloaded file just as the installer is started, and keeps what it starts.
class TamperingLauncher : public Launcher {
public:
    // Overwrites the download first and reads the started program afterwards: if the two were the
    // same file, the changed text would end up in bytes.
    bool startProcess(const QString &program, const QStringList &) override
    {
        test::writeFile(InstallerFileName(), "cambiato dopo la verifica");
        started = program;
        bytes = test::readFile(program);
        // Reports success, so the update goes on to end the program as after a real start.
        return true;
    }
    QString started;
    QByteArray bytes;
};
} // namespace

TEST_F(ProgramUpdate, AFileChangedAfterItsCheckIsNotWhatStarts)
{
    auto l = std::make_unique<TamperingLauncher>();
    // Taken before the move, as l is empty afterwards. The pointer stays good while this launcher
    // is the installed one.
    TamperingLauncher *launcher = l.get();
    setLauncher(std::move(l));
    offer("20300101000000");
    test::messages().answers = {0};
    FormPluvexMain->acUpdateExecute();
    // Shows that the change really happened; without it the next line would prove nothing.
    EXPECT_EQ(test::readFile(InstallerPath()), "cambiato dopo la verifica");
    EXPECT_EQ(launcher->bytes, kInstaller);
    EXPECT_EQ(ended, 1);
    QDir(QFileInfo(launcher->started).absolutePath()).removeRecursively();
}

TEST_F(ProgramUpdate, ProgressWindowShowsTheDownloadAndCancels)
{
    // The reply below stalls on purpose, so the idle limit is raised to keep a time-out from
    // coming before the cancel.
    updateLimits().downloadIdleTimeoutMs = 20000;
    offer("20300101000000");
    // Half of the announced 4096 bytes, which the window must show as 2 KB of 4 KB.
    server.routes["/files/setup.exe"] = {
        QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 4096\r\n\r\n") + QByteArray(2048, 'z'), true};
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *window = qobject_cast<TFormDownloadProgress *>(QApplication::activeModalWidget());
        // The window is up before the first bytes are counted, so the timer keeps looking until
        // the progress has reached 2 KB.
        if (!window || !window->lbProgress->text().startsWith("2 KB"))
            return;
        // Stopped before anything else, so the checks and the click happen once.
        poll.stop();
        seen = true;
        EXPECT_EQ(window->windowTitle(), "Scaricando");
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(window->lbFile->text(), "aggiornamento-pluvex.exe");
        EXPECT_EQ(window->lbFrom->text(), installerUrl());
        EXPECT_EQ(window->lbProgress->text(), "2 KB di 4 KB");
        QStringList buttons;
        // The window also has buttons for the finished download, hidden for now, so only visible
        // ones are collected.
        for (QPushButton *b : window->findChildren<QPushButton *>())
            if (b->isVisible())
                buttons << b->text();
        EXPECT_EQ(buttons, QStringList{"Annulla"}); // the file is not offered before it is complete
        // Update and teleassistance are both off during a download, so a second run cannot start
        // inside the first one's event loop.
        EXPECT_FALSE(FormPluvexMain->acUpdate->isEnabled());
        EXPECT_FALSE(FormPluvexMain->acTele->isEnabled());
        window->btCancel->click();
    });
    poll.start();
    FormPluvexMain->acUpdateExecute();
    // Without this the test would pass even if the window had not appeared, as the checks above
    // sit in the timer.
    EXPECT_TRUE(seen);
    // Cancelling is the user's own choice and is not reported as an error.
    EXPECT_TRUE(test::messages().shown.isEmpty()) << shownTexts().join("|").toStdString();
    EXPECT_TRUE(updateFiles().isEmpty());
    EXPECT_TRUE(FormPluvexMain->acUpdate->isEnabled());
    EXPECT_TRUE(FormPluvexMain->acTele->isEnabled());
}

TEST_F(ProgramUpdate, CompletedDownloadIsReportedWithCloseOpenFileAndOpenFolder)
{
    offer("20300101000000");
    QString folder = ProgramDir();
    // ProgramDir() ends in a separator, while the folder is opened without it.
    folder.chop(1);
    int calls = 0;
    // Captures locals by reference, which holds because the action returns before they go out of
    // scope; the last handler set in this test captures nothing, so the watch can go on during the
    // teardown.
    onCompleted = [&](TFormDownloadProgress *w) {
        ++calls;
        EXPECT_EQ(w->lbProgress->text(), "completato");
        QStringList buttons;
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->isVisible())
                buttons << b->text();
        EXPECT_EQ(buttons, (QStringList{"Apri file", "Apri cartella", "Chiudi"}));
        EXPECT_TRUE(test::messages().shown.isEmpty()); // nothing is asked while the window is up
        w->btOpenFolder->click();
        // Opening the folder is no decision about the update, so the window stays until a further
        // click.
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(test::launches().files, QStringList{folder});
        w->btClose->click();
    };
    test::messages().answers = {1}; // "No" to the question that follows "Chiudi"
    FormPluvexMain->acUpdateExecute();
    // Both clicks happen in one call, and the window is gone at the next tick of the watch.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(shownTexts(), QStringList{kQuestion});
    EXPECT_TRUE(test::launches().processes.isEmpty());
    EXPECT_EQ(ended, 0);

    // A folder that nothing opens is said, and the window stays.
    test::messages().shown.clear();
    test::launches().files.clear();
    test::launches().result = false;
    onCompleted = [&](TFormDownloadProgress *w) {
        w->btOpenFolder->click();
        EXPECT_TRUE(w->isVisible());
        w->btClose->click();
    };
    // The first answer closes the error about the folder, the second declines the installation.
    test::messages().answers = {0, 1}; // OK, then "No"
    // A later stamp in each round keeps the installer already there older than the reply, so the
    // dialog with the three choices does not come in between.
    offer("20310101000000");
    FormPluvexMain->acUpdateExecute();
    ASSERT_EQ(shownTexts().size(), 2);
    EXPECT_TRUE(
        shownTexts().at(0).startsWith("Impossibile aprire la cartella:\r\n" + QDir::toNativeSeparators(folder)));

    // "Apri file": the checked file starts at once.
    test::launches().result = true;
    test::messages().shown.clear();
    onCompleted = [](TFormDownloadProgress *w) { w->btOpenFile->click(); };
    offer("20320101000000");
    FormPluvexMain->acUpdateExecute();
    // This button is itself the consent, so the question that follows a plain close is left out.
    EXPECT_TRUE(test::messages().shown.isEmpty());
    ASSERT_EQ(test::launches().processes.size(), 1);
    EXPECT_EQ(test::readFile(test::launches().processes.at(0).at(0)), kInstaller);
    EXPECT_EQ(ended, 1);
    QDir(QFileInfo(test::launches().processes.at(0).at(0)).absolutePath()).removeRecursively();
}

TEST(DownloadTexts, SizesAndTimes)
{
    EXPECT_EQ(DownloadSizeText(12), "12 byte");
    EXPECT_EQ(DownloadSizeText(320 * 1024), "320 KB");
    // 1536 KB is one and a half MB; the decimal sign is a comma, as in the rest of the Italian
    // texts.
    EXPECT_EQ(DownloadSizeText(1536 * 1024), "1,5 MB");
    EXPECT_EQ(DownloadTimeText(5), "0:05");
    // 3723 seconds are 1 hour, 2 minutes and 3 seconds. Hours appear only when there are some, and
    // the first part has no leading zero.
    EXPECT_EQ(DownloadTimeText(3723), "1:02:03");
}

TEST(TaskDialogLinks, ClosingWithoutALinkAnswersNone)
{
    // The other tests record messages and answer them from a queue; this one needs a dialog on the
    // screen.
    InstallDesktopServices(); // the real dialogs
    MessageRequest r;
    r.taskDialog = true;
    r.commandLinks = true;
    r.title = "ORVEL - Calcolatrice";
    r.instruction = "Attenzione";
    // Holds tags on purpose: the dialog's labels are checked below for not being set to rich text.
    r.text = "testo <b>non</b> formattato";
    r.buttons = {"Uno", "Due", "Tre"};
    r.cancelButton = "Annulla";
    // A number from 0 up is the link to click, -1 closes the dialog and -2 presses its cancel
    // button.
    for (int pick : {1, -1, -2}) {
        // Queued before show(), which blocks; the timer then fires inside the dialog's own event
        // loop, when the dialog is the active modal window.
        QTimer::singleShot(0, [pick] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            const auto links = d->findChildren<QCommandLinkButton *>();
            ASSERT_EQ(links.size(), 3);
            EXPECT_EQ(links.at(2)->text(), "Tre");
            for (QLabel *l : d->findChildren<QLabel *>())
                EXPECT_NE(l->textFormat(), Qt::RichText);
            auto *cancel = d->findChild<QPushButton *>("cancelButton");
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(cancel->text(), "Annulla");
            if (pick == -2)
                cancel->click();
            else if (pick < 0)
                d->reject(); // Escape or the window's close
            else
                links.at(pick)->click();
        });
        // A click on link 1 returns 1. Closing and cancelling both return -1, which is why -2 is
        // raised to -1 here.
        EXPECT_EQ(messageService().show(nullptr, r), qMax(pick, -1));
    }
}

namespace {
// Puts a shell script in the place of the teleassistance program, under the name the action looks
// for.
QString script(const QByteArray &body)
{
    const QString path = test::writeFile("tele.exe", "#!/bin/sh\n" + body);
    // The helper writes the file without the right to execute it; another test relies on that to
    // make the start fail.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}
} // namespace

TEST_F(ProgramUpdate, TeleassistanceWaitsWithTheWindowUsable)
{
    // The script writes its working folder to a file at the end, so the file shows both that it
    // finished and where it ran.
    script("sleep 0.4\npwd > tele-ran.txt\n");
    bool checked = false;
    // At 100 ms the script is still in its 400 ms sleep, so these checks see the state during the
    // wait.
    QTimer::singleShot(100, [&] {
        checked = true;
        EXPECT_FALSE(FormPluvexMain->acTele->isEnabled());
        EXPECT_FALSE(FormPluvexMain->acUpdate->isEnabled());
        EXPECT_FALSE(QFileInfo::exists(ProgramDir() + "tele-ran.txt"));
        FormPluvexMain->dxNavBar1Item6->click(); // the window answers meanwhile
    });
    QElapsedTimer clock;
    clock.start();
    FormPluvexMain->acTele->trigger();
    // A little under the script's 400 ms to allow for timer tolerance; returning at once would
    // fail.
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_TRUE(checked);
    // The click made during the wait has taken effect, so events were handled while the action was
    // running.
    EXPECT_EQ(FormPluvexMain->cxPageControl1->currentIndex(), 2);
    QString folder = ProgramDir();
    folder.chop(1);
    // The program runs with the program folder as its working folder. pwd prints it without the
    // final separator and with a line end, which trimmed() removes.
    EXPECT_EQ(test::readFile(ProgramDir() + "tele-ran.txt").trimmed(), folder.toUtf8());
    EXPECT_TRUE(FormPluvexMain->acTele->isEnabled());
    EXPECT_TRUE(FormPluvexMain->acUpdate->isEnabled());
    EXPECT_TRUE(test::messages().shown.isEmpty());
}

TEST_F(ProgramUpdate, TeleassistanceThatIsMissingOrDoesNotStartIsSaid)
{
    // The message shows the path with the platform's separators, so the expected one is converted
    // in the same way.
    const QString program = QDir::toNativeSeparators(ProgramDir() + "tele.exe");
    FormPluvexMain->acTele->trigger(); // no program
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text,
              "Il programma per la teleassistenza non è installato.\r\nViene cercato in:\r\n" + program);
    // The file is there now but cannot be run, which must give a different message from a missing
    // one.
    test::writeFile("tele.exe", "#!/bin/sh\n"); // not executable
    FormPluvexMain->acTele->trigger();
    ASSERT_EQ(test::messages().shown.size(), 2);
    EXPECT_EQ(test::messages().shown[1].kind, mkErrore);
    EXPECT_EQ(test::messages().shown[1].text, "Impossibile avviare il programma per la teleassistenza:\r\n" + program);
    // After a failed start both actions are usable again, just as after a normal end.
    EXPECT_TRUE(FormPluvexMain->acTele->isEnabled());
    EXPECT_TRUE(FormPluvexMain->acUpdate->isEnabled());
}

TEST_F(ProgramUpdate, ClosingTheWindowEndsTheTeleassistanceWaitNotTheProgram)
{
    // Three seconds, long enough to tell a wait ended by the window from one that lasted until the
    // script finished.
    script("sleep 3\npwd > tele-ran.txt\n");
    QTimer::singleShot(100, [] { FormPluvexMain->close(); });
    QElapsedTimer clock;
    clock.start();
    FormPluvexMain->acTele->trigger();
    // The window closes at about 100 ms and the script runs for 3000, so returning before 2500
    // means the close ended the wait.
    EXPECT_LT(clock.elapsed(), 2500);
    EXPECT_TRUE(FormPluvexMain->isHidden());
    // Not written yet: the action came back while the script was still sleeping.
    EXPECT_FALSE(QFileInfo::exists(ProgramDir() + "tele-ran.txt"));
    // The teleassistance program goes on by itself.
    EXPECT_TRUE(QTest::qWaitFor([] { return QFileInfo::exists(ProgramDir() + "tele-ran.txt"); }, 10000));
}
