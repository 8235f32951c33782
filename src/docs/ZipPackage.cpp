#include "docs/ZipPackage.h"
#include "docs/DocumentError.h"
#include <memory>
#include <zip.h>

namespace {

// Templates are a few hundred kilobytes; anything far larger is not one of ours.
constexpr zip_uint64_t kMaxEntrySize = 64u * 1024u * 1024u;
constexpr zip_uint64_t kMaxTotalSize = 256u * 1024u * 1024u;
constexpr zip_int64_t kMaxEntries = 10000;

QString zipErrorText(zip_error_t *error) { return QString::fromLocal8Bit(zip_error_strerror(error)); }

struct ArchiveCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct FileCloser {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

[[noreturn]] void fail(const QString &detail)
{
    throw DocumentError(QStringLiteral("Il documento non è un archivio valido: ") + detail);
}

} // namespace

ZipPackage ZipPackage::fromBytes(const QByteArray &bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *src = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!src) {
        const QString t = zipErrorText(&error);
        zip_error_fini(&error);
        fail(t);
    }
    std::unique_ptr<zip_t, ArchiveCloser> za(zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!za) {
        zip_source_free(src);
        const QString t = zipErrorText(&error);
        zip_error_fini(&error);
        fail(t);
    }
    zip_error_fini(&error);

    const zip_int64_t n = zip_get_num_entries(za.get(), 0);
    if (n < 0 || n > kMaxEntries)
        fail(QStringLiteral("troppe voci"));
    ZipPackage p;
    p.m_entries.reserve(int(n));
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            fail(QString::fromLocal8Bit(zip_strerror(za.get())));
        Entry e;
        e.name = QString::fromUtf8(st.name);
        if (e.name.endsWith(QLatin1Char('/'))) {
            e.directory = true;
            p.m_entries.append(e);
            continue;
        }
        if (st.size > kMaxEntrySize || (total += st.size) > kMaxTotalSize)
            fail(QStringLiteral("voce troppo grande"));
        std::unique_ptr<zip_file_t, FileCloser> f(zip_fopen_index(za.get(), zip_uint64_t(i), 0));
        if (!f)
            fail(QString::fromLocal8Bit(zip_strerror(za.get())));
        e.data.resize(qsizetype(st.size));
        zip_int64_t got = 0;
        while (got < zip_int64_t(st.size)) {
            const zip_int64_t r = zip_fread(f.get(), e.data.data() + got, st.size - zip_uint64_t(got));
            if (r <= 0)
                fail(QStringLiteral("voce \"%1\" illeggibile").arg(e.name));
            got += r;
        }
        p.m_entries.append(std::move(e));
    }
    return p;
}

int ZipPackage::indexOf(const QString &name) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).name == name)
            return i;
    return -1;
}

const QByteArray &ZipPackage::data(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw DocumentError(QStringLiteral("Il documento non contiene la parte \"%1\".").arg(name));
    return m_entries.at(i).data;
}

void ZipPackage::setData(const QString &name, const QByteArray &data)
{
    const int i = indexOf(name);
    if (i >= 0)
        m_entries[i].data = data;
    else
        m_entries.append(Entry{name, data, false});
}

QByteArray ZipPackage::toBytes() const
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) {
        const QString t = zipErrorText(&error);
        zip_error_fini(&error);
        throw DocumentError(QStringLiteral("Impossibile scrivere il documento: ") + t);
    }
    // Kept alive after zip_close so that the written archive can be read back from it.
    zip_source_keep(buffer);
    struct SourceFree {
        void operator()(zip_source_t *s) const { zip_source_free(s); }
    };
    std::unique_ptr<zip_source_t, SourceFree> keep(buffer);
    zip_t *za = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!za) {
        const QString t = zipErrorText(&error);
        zip_error_fini(&error);
        throw DocumentError(QStringLiteral("Impossibile scrivere il documento: ") + t);
    }
    zip_error_fini(&error);
    auto failWrite = [&]() {
        const QString t = QString::fromLocal8Bit(zip_strerror(za));
        zip_discard(za);
        throw DocumentError(QStringLiteral("Impossibile scrivere il documento: ") + t);
    };

    QList<const Entry *> order;
    for (const Entry &e : m_entries)
        if (e.name == QLatin1String("mimetype"))
            order.prepend(&e);
        else
            order.append(&e);
    for (const Entry *e : order) {
        const QByteArray name = e->name.toUtf8();
        if (e->directory) {
            if (zip_dir_add(za, name.constData(), ZIP_FL_ENC_UTF_8) < 0)
                failWrite();
            continue;
        }
        zip_source_t *s = zip_source_buffer(za, e->data.constData(), zip_uint64_t(e->data.size()), 0);
        if (!s)
            failWrite();
        const zip_int64_t idx = zip_file_add(za, name.constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (idx < 0) {
            zip_source_free(s);
            failWrite();
        }
        const bool store = e->name == QLatin1String("mimetype");
        // Level 1: these parts are small and the user waits for the document.
        if (zip_set_file_compression(za, zip_uint64_t(idx), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, store ? 0 : 1) != 0)
            failWrite();
    }
    if (zip_close(za) != 0)
        failWrite();

    QByteArray out;
    if (zip_source_open(buffer) != 0)
        throw DocumentError(QStringLiteral("Impossibile scrivere il documento."));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(buffer, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        zip_source_close(buffer);
        throw DocumentError(QStringLiteral("Impossibile scrivere il documento."));
    }
    out.resize(qsizetype(st.size));
    zip_int64_t got = 0;
    while (got < zip_int64_t(st.size)) {
        const zip_int64_t r = zip_source_read(buffer, out.data() + got, st.size - zip_uint64_t(got));
        if (r <= 0)
            break;
        got += r;
    }
    zip_source_close(buffer);
    if (got != zip_int64_t(st.size))
        throw DocumentError(QStringLiteral("Impossibile scrivere il documento."));
    return out;
}
