// The construction progress records: each object of a fuzzed JSON value (an object, its rows
// under list_data, or the elements of an array) is read as a unit of the progress report with
// every getter. The work items are one per work id, sorted by the id's number, each with a
// count of at least one; the foreman and work order come from the work items; tags have a
// title and a colour only of six hexadecimal digits; the order of digit texts is consistent.

#include "fuzz_umum.h"

#include "models/baris.h"
#include "models/teknik.h"
#include "utils/json.h"

#include <QSet>

namespace {

namespace bj = boost::json;
using namespace lotwise;

void bacaUnit(const Baris &b)
{
    const ProgresUnit p(b);
    const QList<PekerjaanUnit> &kerja = p.pekerjaan();
    QSet<QString> id;
    int jumlah = 0;
    for (qsizetype k = 0; k < kerja.size(); ++k) {
        const PekerjaanUnit &x = kerja[k];
        LOTWISE_FUZZ_PASTI(x.jumlahUpdate >= 1);
        LOTWISE_FUZZ_PASTI(!x.nama.isEmpty());
        LOTWISE_FUZZ_PASTI(x.id == x.id.trimmed());
        LOTWISE_FUZZ_PASTI(x.mandor == x.mandor.trimmed() && !x.mandor.contains(QStringLiteral("  ")));
        LOTWISE_FUZZ_PASTI(x.mandor != u"-" && x.spk != u"-");
        LOTWISE_FUZZ_PASTI(!x.tanggal || x.tanggal->year() >= 1990);
        LOTWISE_FUZZ_PASTI(!id.contains(x.id));
        id.insert(x.id);
        jumlah += x.jumlahUpdate;
        if (k > 0)
            LOTWISE_FUZZ_PASTI(bandingAngkaTeks(kerja[k - 1].id, x.id) <= 0);
    }
    if (const bj::value *items = b.nilai("items"); items && items->is_array()) {
        int objek = 0;
        for (const bj::value &e : items->get_array())
            objek += e.is_object() ? 1 : 0;
        LOTWISE_FUZZ_PASTI(jumlah == objek);
    } else {
        LOTWISE_FUZZ_PASTI(kerja.isEmpty());
    }
    LOTWISE_FUZZ_PASTI(p.mandor().isEmpty() || std::any_of(kerja.begin(), kerja.end(), [&](const PekerjaanUnit &x) {
                           return x.mandor == p.mandor() && x.tanggal;
                       }));
    LOTWISE_FUZZ_PASTI(p.spk().isEmpty() || std::any_of(kerja.begin(), kerja.end(),
                                                        [&](const PekerjaanUnit &x) { return x.spk == p.spk(); }));
    for (const TagUnit &t : p.tags()) {
        LOTWISE_FUZZ_PASTI(!t.judul.isEmpty() && t.judul != u"-");
        LOTWISE_FUZZ_PASTI(!t.warna || (t.warna->isValid() && t.warna->alpha() == 255));
    }
    const StatusBangun s = p.status();
    LOTWISE_FUZZ_PASTI(!labelStatusBangun(s).isEmpty());
    LOTWISE_FUZZ_PASTI((s == StatusBangun::selesai) == (p.progres() >= 100));
    if (const std::optional<QDate> t = p.tanggal()) {
        LOTWISE_FUZZ_PASTI(t->year() >= 1990);
        LOTWISE_FUZZ_PASTI(p.hariSejakUpdate(*t) == std::optional<qint64>(0));
    } else {
        LOTWISE_FUZZ_PASTI(!p.hariSejakUpdate());
    }
    LOTWISE_FUZZ_PASTI(p.teksCari() == p.teksCari().toLower());
    if (p.valid())
        LOTWISE_FUZZ_PASTI(!p.blok().isEmpty() && p.propId() != u"0");
    (void)p.tipe();
}

void bacaObjek(const bj::object &o)
{
    const Baris baris = Baris::dari(o);
    bacaUnit(baris);
    if (const bj::value *v = baris.nilai("list_data"); v && v->is_array())
        for (const bj::value &e : v->get_array())
            if (e.is_object())
                bacaUnit(Baris(baris.bagikan(), &e.get_object()));
    // The order of any two texts of the row is antisymmetric.
    QStringList teks;
    for (const auto &kv : o)
        teks.append(json::teksNilai(&kv.value()).value_or(QString()));
    for (qsizetype i = 0; i + 1 < teks.size() && i < 8; ++i) {
        const int a = bandingAngkaTeks(teks[i], teks[i + 1]);
        const int b = bandingAngkaTeks(teks[i + 1], teks[i]);
        LOTWISE_FUZZ_PASTI((a > 0) == (b < 0) && (a == 0) == (b == 0));
    }
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    lotwise::fuzz::setiapObjek(data, size, bacaObjek);
    return 0;
}
