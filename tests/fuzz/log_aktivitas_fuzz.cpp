// The reader of the companion server's log answer: whatever the body, it gives entries or a
// refusal with a message, never more entries than its bound, only entries of the asked local
// days (or without a time), every text trimmed. Each entry is then labelled as the log page
// does (action, project, writer), and its project is one the rules can give.

#include "fuzz_umum.h"

#include "services/galat.h"
#include "services/http.h"
#include "services/log_aktivitas.h"
#include "services/log_katalog.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

using namespace lotwise;

bool rapi(const QString &s)
{
    return s == s.trimmed();
}

const QList<Proyek> &daftarProyek()
{
    static const QList<Proyek> d = [] {
        QList<Proyek> p(3);
        p[0].id = QStringLiteral("3");
        p[0].nama = QStringLiteral("Taman Sentosa");
        p[0].kode = QStringLiteral("TSN");
        p[1].id = QStringLiteral("4");
        p[1].nama = QStringLiteral("Taman Sentosa 2");
        p[1].kode = QStringLiteral("TSN2");
        p[2].id = QStringLiteral("7");
        p[2].nama = QStringLiteral("Griya Asri Residence");
        p[2].kode = QStringLiteral("gar");
        return p;
    }();
    return d;
}

bool semuaAngka(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    FuzzedDataProvider fdp(data, size);
    JawabanHttp j;
    j.status = fdp.ConsumeBool() ? 200 : fdp.ConsumeIntegralInRange<int>(100, 599);
    static const char *jenis[] = {"application/json", "text/plain", "text/html; charset=windows-1252",
                                  "application/json; charset=utf-16le", ""};
    const char *ct = jenis[fdp.ConsumeIntegralInRange<int>(0, 4)];
    if (*ct)
        j.headers.append({QByteArray("Content-Type"), QByteArray(ct)});
    const QDate dari = QDate(2026, 12, 1).addDays(fdp.ConsumeIntegralInRange<int>(0, 60));
    const QDate sampai = dari.addDays(fdp.ConsumeIntegralInRange<int>(0, 30));
    const std::string body = fdp.ConsumeRemainingBytesAsString();
    j.body = QByteArray(body.data(), qsizetype(body.size()));

    QList<EntriLog> log;
    try {
        log = bacaJawabanLog(j, dari, sampai);
    } catch (const ApiException &e) {
        (void)e;
        return 0;
    }
    LOTWISE_FUZZ_PASTI(log.size() <= kEntriLogMaks);
    for (const EntriLog &e : log) {
        LOTWISE_FUZZ_PASTI(rapi(e.aksi) && rapi(e.detail) && rapi(e.oleh) && rapi(e.user) && rapi(e.jabatan) &&
                           rapi(e.versi) && rapi(e.proyek));
        if (e.waktu)
            LOTWISE_FUZZ_PASTI(e.waktu->date() >= dari && e.waktu->date() <= sampai);
        const InfoAksi a = infoAksi(e.aksi);
        LOTWISE_FUZZ_PASTI(!a.ikon.isEmpty() && a.kategori != KategoriLog::semua);
        const QString k = proyekLog(e, daftarProyek());
        const bool dariTag = !e.proyek.isEmpty() && e.proyek != u"0";
        LOTWISE_FUZZ_PASTI(dariTag ? k == e.proyek : (k.isEmpty() || semuaAngka(k)));
        LOTWISE_FUZZ_PASTI(!namaProyekLog(k, daftarProyek()).isEmpty());
        LOTWISE_FUZZ_PASTI(kunciPengguna(e).isEmpty() == (e.user.isEmpty() && e.oleh.isEmpty()));
        (void)namaEntri(e);
    }
    return 0;
}
