// lotwise-sandbox: the local stand-in for Kavera and the companion server, on 127.0.0.1.

#include "data_sandbox.h"
#include "http_bantu.h"
#include "kabar.h"
#include "layanan.h"
#include "layanan_berkas.h"
#include "layanan_chat.h"
#include "layanan_kwitansi_lain.h"
#include "layanan_legal.h"
#include "layanan_master_konsumen.h"
#include "layanan_tim.h"
#include "rilis.h"

#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <dirent.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef LOTWISE_SANDBOX_DATA
#define LOTWISE_SANDBOX_DATA "data"
#endif
#ifndef LOTWISE_SANDBOX_VERSI
#define LOTWISE_SANDBOX_VERSI "0.0.0"
#endif

namespace {

using namespace lotwise::sandbox;

constexpr std::size_t kBatasKavera = 32u << 20; // document uploads go through Kavera
constexpr std::size_t kBatasPendamping = 4u << 20;

struct Opsi {
    int portKavera = 8470;
    int portPendamping = 8471;
    std::string data = LOTWISE_SANDBOX_DATA;
    int lambatMs = 0;
    bool sunyi = false;
    bool logBesar = false;
};

const char kBantuan[] = "Pemakaian: lotwise-sandbox [opsi]\n"
                        "  --port-kavera N      port Kavera (bawaan 8470; 0 = port bebas mana saja)\n"
                        "  --port-pendamping N  port server pendamping (bawaan 8471; 0 = port bebas)\n"
                        "  --data DIR           folder data awal (bawaan " LOTWISE_SANDBOX_DATA ")\n"
                        "  --lambat MS          tunda setiap jawaban MS milidetik\n"
                        "  --sunyi              tanpa catatan permintaan di stderr\n"
                        "  --log-besar          log aktivitas 20.000 entri dari 40 pengguna (30 hari)\n"
                        "  --help               tampilkan bantuan ini\n";

bool angka(std::string_view s, int min, int max, int &ke)
{
    int n = 0;
    const auto [akhir, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || akhir != s.data() + s.size() || n < min || n > max)
        return false;
    ke = n;
    return true;
}

// Every TCP connection of this process is one of the listeners' (nothing else here opens
// sockets). A connection kept alive between requests would hold its worker until the
// keep-alive time runs out; shutting it down lets the worker end at once.
void tutupSambungan()
{
    DIR *d = opendir("/proc/self/fd");
    if (!d)
        return;
    while (const dirent *e = readdir(d)) {
        const int fd = std::atoi(e->d_name);
        if (fd <= 2 || fd == dirfd(d))
            continue;
        struct stat st {};
        int dengar = 0;
        socklen_t n = sizeof dengar;
        if (fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode))
            continue;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &dengar, &n) != 0 || dengar)
            continue;
        shutdown(fd, SHUT_RDWR);
    }
    closedir(d);
}

// 0: go on; otherwise the exit code.
int bacaOpsi(int argc, char **argv, Opsi &opsi)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const auto nilai = [&]() -> const char * { return i + 1 < argc ? argv[++i] : nullptr; };
        const char *v = nullptr;
        bool ok = true;
        if (a == "--help" || a == "-h") {
            std::fputs(kBantuan, stdout);
            return -1;
        } else if (a == "--sunyi") {
            opsi.sunyi = true;
        } else if (a == "--log-besar") {
            opsi.logBesar = true;
        } else if (a == "--port-kavera") {
            ok = (v = nilai()) && angka(v, 0, 65535, opsi.portKavera);
        } else if (a == "--port-pendamping") {
            ok = (v = nilai()) && angka(v, 0, 65535, opsi.portPendamping);
        } else if (a == "--lambat") {
            ok = (v = nilai()) && angka(v, 0, 600'000, opsi.lambatMs);
        } else if (a == "--data") {
            ok = (v = nilai()) != nullptr;
            if (ok)
                opsi.data = v;
        } else {
            std::fprintf(stderr, "Opsi tidak dikenal: %s\n%s", argv[i], kBantuan);
            return 2;
        }
        if (!ok) {
            std::fprintf(stderr, "Nilai opsi %s tidak valid.\n%s", argv[i - (v ? 1 : 0)], kBantuan);
            return 2;
        }
    }
    return 0;
}

// Why a listener could not be opened; a port held by another process (often a sandbox that is
// still running) is named as such.
void laporTakTerbuka(const char *nama, int port)
{
    if (errno == EADDRINUSE)
        std::fprintf(stderr,
                     "Port %s %d sudah dipakai proses lain (mungkin lotwise-sandbox yang masih berjalan); "
                     "hentikan proses itu atau pilih port lain.\n",
                     nama, port);
    else
        std::fprintf(stderr, "Port %s %d tidak dapat dibuka.\n", nama, port);
}

} // namespace

int main(int argc, char **argv)
{
    Opsi opsi;
    if (const int r = bacaOpsi(argc, argv, opsi))
        return r < 0 ? 0 : r;

    // The signals are taken by sigwait() below; every thread started from here inherits the mask.
    sigset_t sinyal;
    sigemptyset(&sinyal);
    sigaddset(&sinyal, SIGINT);
    sigaddset(&sinyal, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinyal, nullptr);

    std::string galat;
    std::optional<Seed> seed = muatSeed(opsi.data, galat);
    if (!seed) {
        std::fprintf(stderr, "Data awal tidak dapat dimuat: %s\n", galat.c_str());
        return 1;
    }
    DataSandbox data(std::move(*seed));
    if (opsi.logBesar)
        data.isiLog(40, 20000);
    std::optional<Rilis> rilis = buatRilis(LOTWISE_SANDBOX_VERSI, 1, false, "Versi yang sedang dipakai.");
    if (!rilis) {
        std::fprintf(stderr, "Arsip rilis tidak dapat dibuat.\n");
        return 1;
    }
    data.aturRilis(std::make_shared<const Rilis>(std::move(*rilis)));

    Kabar kabar;
    Pelayan kavera({"kavera", kBatasKavera, opsi.sunyi, opsi.lambatMs});
    Pelayan pendamping({"pendamping", kBatasPendamping, opsi.sunyi, opsi.lambatMs});
    // Before the Kavera routes: they end with a catch-all.
    pasangBerkas(kavera, data);
    pasangKavera(kavera, data);
    pasangPendamping(pendamping, data, kabar);
    pasangTim(pendamping, data, kabar);
    // LOTWISE_SANDBOX_CHAT_BANYAK=1: "semua" starts with 10,000 messages.
    const char *banyak = std::getenv("LOTWISE_SANDBOX_CHAT_BANYAK");
    pasangChat(pendamping, data, kabar, banyak && std::string_view(banyak) == "1");
    pasangKwitansiLain(pendamping, data, opsi.data);
    pasangUjiLegal(pendamping, data);
    pasangUjiKonsumen(pendamping, data);
    // /_sandbox/putus_jawaban: a write to an armed path loses its answer.
    for (Pelayan *p : {&kavera, &pendamping})
        p->putuskanBila(
            [&data](const httplib::Request &req) { return req.method == "POST" && data.ambilPutusJawaban(req.path); });

    if (kavera.ikat(opsi.portKavera) < 0) {
        laporTakTerbuka("Kavera", opsi.portKavera);
        return 1;
    }
    if (pendamping.ikat(opsi.portPendamping) < 0) {
        laporTakTerbuka("pendamping", opsi.portPendamping);
        return 1;
    }
    kavera.mulai();
    pendamping.mulai();
    std::printf("SIAP kavera=%d pendamping=%d\n", kavera.port(), pendamping.port());
    std::fflush(stdout);

    int diterima = 0;
    sigwait(&sinyal, &diterima);

    // Listening stops first, so that no connection is kept alive after its request, then the
    // open streams end and idle connections are shut. A connection that still hangs on after
    // a few seconds does not keep the process alive.
    std::mutex m;
    std::condition_variable cv;
    bool selesai = false;
    std::thread penjaga([&] {
        std::unique_lock lk(m);
        if (!cv.wait_for(lk, std::chrono::seconds(4), [&] { return selesai; })) {
            std::fflush(stderr);
            _exit(0);
        }
    });
    kavera.berhenti();
    pendamping.berhenti();
    kabar.tutupSemua();
    tutupSambungan();
    kavera.tunggu();
    pendamping.tunggu();
    {
        std::lock_guard lk(m);
        selesai = true;
    }
    cv.notify_all();
    penjaga.join();
    return 0;
}
