/*
 * Turns one row of the progress report into typed values, each worked out when first asked for.
 * Simple texts are read from the row at every call, while the date, the percent, the tags and the
 * search text are kept in mutable caches. Work items, foreman and work order come from a single
 * pass over the items array, so asking for one of them fills all three. The search text draws on
 * those results and on the tags, which makes its first call the most expensive. The number
 * comparison defined here also orders the work items.
 */
#include "models/teknik.h"

#include <QStringBuilder>

#include <algorithm>

#include "models/unit.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

// A date of the report: none when absent, unreadable or before 1990.
std::optional<QDate> tanggalDari(const bj::value *v)
{
    // The day is taken after conversion to local time: an instant of 20:00 UTC on 1 March gives 2
    // March in a zone seven hours ahead.
    const std::optional<QDateTime> t = baca::tPotong(v);
    if (!t)
        return std::nullopt;
    return t->toLocalTime().date();
}

const bj::value *dari(const bj::object &o, std::string_view k)
{
    return o.if_contains(k);
}

// Every run of white space one blank (the text already trimmed).
QString rapatkan(const QString &teks)
{
    // A blank is written only just before the next visible character, so leading and trailing
    // white space vanish: "  Budi \t S " becomes "Budi S".
    QString hasil;
    hasil.reserve(teks.size());
    bool spasi = false;
    for (QChar c : teks) {
        if (c.isSpace()) {
            spasi = true;
            continue;
        }
        if (spasi && !hasil.isEmpty())
            hasil += u' ';
        spasi = false;
        hasil += c;
    }
    return hasil;
}

// Accepts ASCII digits only, and an empty text is not a number.
bool semuaAngka(QStringView t)
{
    return !t.isEmpty() && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The significant digits of a digit text ("" for zero or a text that is not all digits).
QStringView digitBermakna(const QString &t)
{
    if (!semuaAngka(t))
        return {};
    // The result is a view into the argument, so the text must outlive it. "007" gives "7" and
    // "000" gives an empty view.
    QStringView v(t);
    qsizetype i = 0;
    while (i < v.size() && v.at(i) == u'0')
        ++i;
    return v.mid(i);
}

} // namespace

QString labelStatusBangun(StatusBangun s)
{
    switch (s) {
    case StatusBangun::belum:
        return QStringLiteral("Belum mulai");
    case StatusBangun::proses:
        return QStringLiteral("Dalam pembangunan");
    case StatusBangun::selesai:
        break;
    }
    return QStringLiteral("Selesai 100%");
}

int bandingAngkaTeks(const QString &a, const QString &b)
{
    // With leading zeros gone, the longer text is the greater number, and texts of equal length
    // compare digit by digit. "0012" against "9" compares "12" with "9" and is positive. A result
    // of 0 means equal value, not equal text: "7" and "007" tie.
    const QStringView x = digitBermakna(a);
    const QStringView y = digitBermakna(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

QString ProgresUnit::teks(std::string_view kunci) const
{
    return baca::s(_baris, kunci);
}

QString ProgresUnit::propId() const
{
    return baca::s(_baris, "prop_id");
}

QString ProgresUnit::blok() const
{
    return baca::s(_baris, "sprop_blok");
}

QString ProgresUnit::tipe() const
{
    return baca::s(_baris, "sprop_type");
}

std::optional<QDate> ProgresUnit::tanggal() const
{
    // The outer optional says whether the date was read, the inner one whether there is a date, so
    // a row without one is not parsed again.
    if (!_tanggal)
        _tanggal = tanggalDari(_baris.nilai("prog_tgl"));
    return *_tanggal;
}

double ProgresUnit::progres() const
{
    if (!_progres)
        _progres = baca::d(_baris, "prog_real");
    return *_progres;
}

StatusBangun ProgresUnit::status() const
{
    // The percent is not rounded first: 99.9 is still proses, and a negative value counts as
    // belum.
    const double p = progres();
    if (p >= 100)
        return StatusBangun::selesai;
    if (p > 0)
        return StatusBangun::proses;
    return StatusBangun::belum;
}

std::optional<qint64> ProgresUnit::hariSejakUpdate(const QDate &hariIni) const
{
    const std::optional<QDate> t = tanggal();
    // An invalid day must be caught here, because daysTo would answer 0 for it, which reads as
    // updated today.
    if (!t || !hariIni.isValid())
        return std::nullopt;
    return t->daysTo(hariIni);
}

bool ProgresUnit::valid() const
{
    const QString id = propId();
    return !id.isEmpty() && id != u"0" && !blok().isEmpty();
}

const ProgresUnit::Turunan &ProgresUnit::_turunan() const
{
    if (_hitung)
        return *_hitung;
    Turunan hasil;

    // The entries of items by work id, in the order of first appearance: the name, the count
    // and the latest entry of each. A unit has a handful of work items: a list searched from
    // the end (entries of one work tend to follow each other) beats a hash here.
    struct Kerja {
        QString id;
        QString nama;
        int jumlah = 0;
        const bj::object *terakhir = nullptr;
        QString tglTerakhir;
    };
    // Pointers to elements of this list hold only until the next append, so k is looked up afresh
    // for each entry.
    QList<Kerja> kerja;
    if (const bj::value *items = _baris.nilai("items"); items && items->is_array()) {
        for (const bj::value &e : items->get_array()) {
            if (!e.is_object())
                continue;
            const bj::object &o = e.get_object();
            const QString id = baca::s(dari(o, "prop_krj_id"));
            Kerja *k = nullptr;
            for (qsizetype i = kerja.size() - 1; i >= 0 && !k; --i)
                if (kerja[i].id == id)
                    k = &kerja[i];
            if (!k) {
                kerja.append(Kerja{id, {}, 0, nullptr, {}});
                // Taken after the append, which may have moved the elements.
                k = &kerja.last();
            }
            // The name is tracked apart from the latest entry: the last non-empty name wins, and a
            // nameless entry does not erase it.
            if (const QString nama = baca::bukanStrip(baca::s(dari(o, "prop_krj_nm"))); !nama.isEmpty())
                k->nama = nama;
            ++k->jumlah;
            QString tgl = baca::s(dari(o, "prog2_tgl"));
            // Dates are compared as text, which follows time for year-first dates of fixed width.
            // On equal texts the later entry in the array wins.
            if (!k->terakhir || tgl >= k->tglTerakhir) {
                k->terakhir = &o;
                k->tglTerakhir = std::move(tgl);
            }
        }
    }
    hasil.pekerjaan.reserve(kerja.size());
    for (const Kerja &k : std::as_const(kerja)) {
        // Not null here, since the first entry of a work id always sets it. It points into the
        // row's own JSON, which stays unchanged meanwhile.
        const bj::object &o = *k.terakhir;
        PekerjaanUnit p;
        p.id = k.id;
        p.nama = k.nama.isEmpty() ? QStringLiteral("Pekerjaan ") + k.id : k.nama;
        p.bobot = baca::d(dari(o, "prop_krj_bbt"));
        p.progres = baca::d(dari(o, "prog2_persen"));
        p.nilai = baca::d(dari(o, "prog2_real"));
        p.tanggal = tanggalDari(dari(o, "prog2_tgl"));
        p.mandor = rapatkan(baca::bukanStrip(baca::s(dari(o, "sup_nm"))));
        p.spk = baca::bukanStrip(baca::s(dari(o, "po_no")));
        p.jumlahUpdate = k.jumlah;
        hasil.pekerjaan.append(std::move(p));
    }
    // By number, "2" comes before "10". The order set here also decides which work order the loop
    // below keeps.
    std::stable_sort(hasil.pekerjaan.begin(), hasil.pekerjaan.end(),
                     [](const PekerjaanUnit &a, const PekerjaanUnit &b) { return bandingAngkaTeks(a.id, b.id) < 0; });

    // The foreman of the latest dated work item that names one; the last work order named.
    std::optional<QDate> terbaru;
    for (const PekerjaanUnit &p : std::as_const(hasil.pekerjaan)) {
        // An undated item cannot supply the foreman. The strict comparison leaves a tie with the
        // item of the lower id.
        if (!p.mandor.isEmpty() && p.tanggal && (!terbaru || *p.tanggal > *terbaru)) {
            terbaru = p.tanggal;
            hasil.mandor = p.mandor;
        }
        // Each named work order replaces the previous one, so the highest id that names one
        // decides, whatever its date.
        if (!p.spk.isEmpty())
            hasil.spk = p.spk;
    }
    _hitung = std::move(hasil);
    return *_hitung;
}

const QList<PekerjaanUnit> &ProgresUnit::pekerjaan() const
{
    return _turunan().pekerjaan;
}

const QString &ProgresUnit::mandor() const
{
    return _turunan().mandor;
}

const QString &ProgresUnit::spk() const
{
    return _turunan().spk;
}

const QList<TagUnit> &ProgresUnit::tags() const
{
    // An empty list is a kept result too, so a unit without tags is not parsed again.
    if (_tags)
        return *_tags;
    QList<TagUnit> hasil;
    if (const bj::value *daftar = _baris.nilai("tags_list"); daftar && daftar->is_array()) {
        for (const bj::value &e : daftar->get_array()) {
            if (!e.is_object())
                continue;
            const bj::object &o = e.get_object();
            const QString judul = baca::bukanStrip(baca::s(dari(o, "tag_title")));
            if (judul.isEmpty())
                continue;
            hasil.append(TagUnit{judul, warnaHex(baca::s(dari(o, "tag_color")))});
        }
    }
    _tags = std::move(hasil);
    return *_tags;
}

QString ProgresUnit::teksCari() const
{
    if (_cari)
        return *_cari;
    // The parts are joined by blanks, so a search word, which contains none, cannot match across
    // two neighbouring parts.
    QStringList bagian{blok(), teks("sprop_cluster"), tipe(), mandor(), spk()};
    for (const TagUnit &t : tags())
        bagian.append(t.judul);
    _cari = bagian.join(u' ').toLower();
    return *_cari;
}

} // namespace lotwise
