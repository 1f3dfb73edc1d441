// The chat room's message list with 10,000 messages (short and long texts, line breaks, emoji,
// attachment cards, runs and date lines): one frame painted while scrolling, one new message,
// a presence change (the room's list untouched, as the store leaves it), one send turning from
// pending to stored, and the first fill of the list; and the reading of a summary answer of
// 2,000 users. A frame must stay within 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include "screens/chat/daftar_pesan.h"
#include "services/chat.h"
#include "theme.h"
#include "utils/json.h"

using namespace lotwise;

namespace {

// Makes n messages from the row number alone, one every 97 seconds. 10,000 of them run from 1
// March 08:00 to 12 March, so the list crosses eleven midnights.
QList<PesanChat> pesan(int n)
{
    QList<PesanChat> hasil;
    hasil.reserve(n);
    const QDateTime t0(QDate(2026, 3, 1), QTime(8, 0));
    for (int i = 0; i < n; ++i) {
        PesanChat m;
        m.id = QString::number(i + 1);
        m.ruang = QStringLiteral("semua");
        // Every fifth message is from "7", the id that the benchmarks pass to setRuang; the others
        // come from 9, 10 or 11. Message 5 is from 7 and message 6 from 9.
        m.kry = QString::number(i % 5 == 0 ? 7 : 9 + i % 3);
        m.oleh = QStringLiteral("budi santoso");
        m.jabatan = QStringLiteral("kepala kasir");
        m.waktu = t0.addSecs(qint64(i) * 97);
        switch (i % 7) {
        case 0:
            m.teks = QStringLiteral("Baik, segera saya proses.");
            break;
        case 1:
            m.teks =
                QStringLiteral("Baris satu\nBaris dua dengan teks yang lebih panjang supaya terbungkus 😀👍🏽");
            break;
        case 2:
            // This kind carries only the attachment; its text stays empty.
            m.lampiran = LampiranChat{QStringLiteral("booking"), QString::number(i), QStringLiteral("BK-%1").arg(i),
                                      QStringLiteral("Ani · A1"), QStringLiteral("P1")};
            break;
        case 3:
            // Ten letters, a space, then 589 letters without a break: a word far wider than the
            // 420 pixel list, which no line break at a space can fit.
            m.teks = QString(600, u'x').replace(10, 1, u' ');
            break;
        default:
            // Remainders 4, 5 and 6 land here, so three messages in seven are short numbered ones.
            m.teks = QStringLiteral("pesan nomor %1").arg(i);
        }
        hasil.append(m);
    }
    return hasil;
}

// The list widget, the image it is painted into and the messages it was last given. isi is filled
// by its initializer before the constructor body hands it to the widget.
struct Daftar {
    DaftarPesan d;
    QImage gambar;
    QList<PesanChat> isi = pesan(10'000);
    Daftar()
    {
        d.resize(420, 640);
        d.show();
        // Lets the shown widget settle its layout before the viewport's size is taken for the
        // image below.
        QCoreApplication::processEvents();
        d.setRuang(true, QStringLiteral("7"));
        d.setPesan(isi);
        gambar = QImage(d.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    void lukis()
    {
        // A new QImage holds undefined pixels and a used one the last frame, so it is cleared
        // before each paint.
        gambar.fill(Qt::transparent);
        // render() paints straight into the image, without waiting for a paint event.
        d.viewport()->render(&gambar);
    }
};

// One list shared by the scroll, new message, presence and send benchmarks. It is built on the
// first call, which must come after main has made the QApplication, as widgets need one. Messages
// appended by one benchmark stay for those that run after it.
Daftar &daftar()
{
    static Daftar d;
    return d;
}

void BM_GulirSatuBingkai(benchmark::State &state)
{
    Daftar &d = daftar();
    QScrollBar *sb = d.d.verticalScrollBar();
    int v = 0;
    for (auto _ : state) {
        // Jumps by 613 and wraps at the end of the range: with a maximum of 1,000 the positions go
        // 613, 226, 839. The lower bound of 1 avoids a remainder by zero when there is nothing to
        // scroll.
        v = (v + 613) % std::max(1, sb->maximum());
        sb->setValue(v);
        d.lukis();
    }
}
BENCHMARK(BM_GulirSatuBingkai)->Unit(benchmark::kMillisecond);

void BM_PesanBaru(benchmark::State &state)
{
    Daftar &d = daftar();
    int n = 0;
    for (auto _ : state) {
        // A copy of the last message with a new id and a time 30 seconds later, so the list stays
        // in time order. The time can be dereferenced because pesan sets it on every message.
        PesanChat m = d.isi.last();
        m.id = QStringLiteral("baru-%1").arg(++n);
        m.waktu = m.waktu->addSecs(30);
        d.isi.append(m);
        d.d.setPesan(d.isi);
        d.lukis();
    }
}
BENCHMARK(BM_PesanBaru)->Unit(benchmark::kMillisecond);

void BM_Hadir(benchmark::State &state)
{
    Daftar &d = daftar();
    for (auto _ : state) {
        // Passes the same unchanged list again, so the cost measured is that of finding nothing
        // new, plus one paint.
        d.d.setPesan(d.isi);
        d.lukis();
    }
}
BENCHMARK(BM_Hadir)->Unit(benchmark::kMillisecond);

void BM_StatusKirim(benchmark::State &state)
{
    Daftar &d = daftar();
    int n = 0;
    for (auto _ : state) {
        PesanChat m = d.isi.last();
        m.klien = QStringLiteral("tmp-%1").arg(++n);
        // A pending message has its client id as its id too. The stored form below changes id from
        // tmp-1 to s-1 but keeps klien, the one id common to both.
        m.id = m.klien;
        m.kry = QStringLiteral("7");
        m.status = StatusPesan::mengirim;
        d.isi.append(m);
        d.d.setPesan(d.isi);
        m.id = QStringLiteral("s-%1").arg(n);
        m.status = StatusPesan::terkirim;
        // Replaces the pending message in place, so each round adds one message and not two. Only
        // this second state is painted.
        d.isi.last() = m;
        d.d.setPesan(d.isi);
        d.lukis();
    }
}
BENCHMARK(BM_StatusKirim)->Unit(benchmark::kMillisecond);

void BM_IsiPertama(benchmark::State &state)
{
    const QList<PesanChat> isi = pesan(10'000);
    for (auto _ : state) {
        // Making and showing the empty widget is kept out of the timing; setting the room and the
        // first messages is what counts.
        state.PauseTiming();
        DaftarPesan d;
        d.resize(420, 640);
        d.show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        d.setRuang(true, QStringLiteral("7"));
        d.setPesan(isi);
        benchmark::DoNotOptimize(d.tinggiIsi());
    }
}
BENCHMARK(BM_IsiPertama)->Unit(benchmark::kMillisecond);

// A summary answer of 2,000 users, 1,500 of them online, the group rooms and 300 private rooms,
// read from its bytes as the store reads it.
void BM_Ringkasan2000(benchmark::State &state)
{
    namespace bj = boost::json;
    bj::array pengguna;
    bj::array online;
    for (int i = 0; i < 2000; ++i) {
        const std::string id = std::to_string(1000 + i);
        pengguna.push_back(bj::object{{"id", id},
                                      {"nama", "Karyawan " + id},
                                      {"jabatan", i % 3 == 0 ? "KASIR" : "ADMIN KPR"},
                                      {"aplikasi", i % 4 != 0}});
        // Leaves out every fourth user, which gives the 1,500 online. The aplikasi flag is false
        // for a different fourth, so users occur online without it and offline with it.
        if (i % 4 != 3)
            online.push_back(bj::value(id));
    }
    bj::array ruang;
    // Group rooms have a null last message, so the reader meets that case beside the full ones
    // below.
    for (const QString &r : ChatStore::ruangGrup())
        ruang.push_back(bj::object{{"ruang", r.toStdString()}, {"terakhir", nullptr}, {"belum", 3}});
    for (int i = 0; i < 300; ++i) {
        // Names run from dm-1000--1001 to dm-1000--1300: each private room pairs user 1000, the
        // answer's own user, with another one.
        const std::string nama = "dm-1000--" + std::to_string(1001 + i);
        ruang.push_back(bj::object{{"ruang", nama},
                                   {"terakhir", bj::object{{"id", std::to_string(5000 + i)},
                                                           {"ruang", nama},
                                                           {"teks", "Baik, segera."},
                                                           {"waktu", "2026-03-05T09:30:00+07:00"},
                                                           {"oleh", "Rina"},
                                                           {"user", "kasir"},
                                                           {"kry", "1000"},
                                                           {"jabatan", "KASIR"}}},
                                   {"belum", i % 5}});
    }
    // Turned into text once, outside the loop, so the timing covers only parsing and reading.
    const std::string teks =
        bj::serialize(bj::object{{"saya", "1000"}, {"pengguna", pengguna}, {"online", online}, {"ruang", ruang}});
    for (auto _ : state) {
        const std::optional<bj::object> o = json::uraiObjek(teks);
        // The parsed object is used without a check because teks was serialized from an object
        // just above.
        const RingkasanChat r = RingkasanChat::fromJson(*o);
        benchmark::DoNotOptimize(r.pengguna->size());
    }
}
BENCHMARK(BM_Ringkasan2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Set before the QApplication, which picks its platform when it is made; offscreen needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    muatFont();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
