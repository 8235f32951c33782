// The update server's reply: any body is read or refused; a reply taken gives a 14-digit stamp
// and an address on the configured server only.
#include "FuzzSupport.h"
#include "app/update/ProgramUpdate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QUrl server(QStringLiteral("https://www.orvel.it"));
    const UpdateReply r = ParseUpdateReply(fuzz::bytes(data, size), server);
    if (r.problem == UpdateReply::Unreadable) {
        fuzz::check(r.stamp.isEmpty());
        return 0;
    }
    fuzz::check(r.stamp.size() == 14);
    if (r.problem != UpdateReply::None) {
        fuzz::check(!r.url.isValid());
        return 0;
    }
    fuzz::check(r.url.isValid() && r.url.scheme() == QLatin1String("https"));
    fuzz::check(r.url.host().compare(server.host(), Qt::CaseInsensitive) == 0);
    fuzz::check(r.url.port(443) == 443 && r.url.userInfo().isEmpty());
    SignatureUrlFor(r.url);
    return 0;
}
