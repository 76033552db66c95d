/* How long a window takes to answer an event: sends the window manager's ping (_NET_WM_PING)
 * to a window every few milliseconds for a while and times each answer. A toolkit answers the
 * ping from its event loop, so the times are those of the window's own thread.
 *   wm_ping WINDOW-ID SECONDS [INTERVAL-MS]
 * prints "pings N answered M longest-ms L median-ms D" and fails when a ping went unanswered
 * for more than a second. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/select.h>
#include <time.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int cmp(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: wm_ping WINDOW-ID SECONDS [INTERVAL-MS]\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (d == NULL) {
        fprintf(stderr, "wm_ping: no display\n");
        return 2;
    }
    const Window w = (Window)strtoul(argv[1], NULL, 0);
    const double seconds = atof(argv[2]);
    const double interval = argc > 3 ? atof(argv[3]) : 10;
    const Window root = DefaultRootWindow(d);
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
    /* The answer goes to the root window, to whoever listens there. */
    XSelectInput(d, root, SubstructureNotifyMask | StructureNotifyMask);
    static double sent[100000], times[100000];
    long nSent = 0, nAnswered = 0;
    double longest = 0, oldest = 0;
    const double end = now_ms() + seconds * 1000;
    int waiting = 0;
    while (now_ms() < end || waiting) {
        if (!waiting && now_ms() < end && nSent < 100000) {
            XEvent e = {0};
            e.xclient.type = ClientMessage;
            e.xclient.window = w;
            e.xclient.message_type = protocols;
            e.xclient.format = 32;
            e.xclient.data.l[0] = (long)ping;
            e.xclient.data.l[1] = nSent + 1; /* the ping's number stands for its time */
            e.xclient.data.l[2] = (long)w;
            sent[nSent++] = now_ms();
            XSendEvent(d, w, False, NoEventMask, &e);
            XFlush(d);
            waiting = 1;
        }
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != ClientMessage || (Atom)e.xclient.data.l[0] != ping) continue;
            const long n = e.xclient.data.l[1];
            if (n != nSent) continue;
            const double took = now_ms() - sent[n - 1];
            times[nAnswered++] = took;
            if (took > longest) longest = took;
            waiting = 0;
        }
        if (waiting && now_ms() - sent[nSent - 1] > 1000) {
            oldest = now_ms() - sent[nSent - 1];
            break;
        }
        /* Sleep a little: until the next ping is due, or an answer comes. */
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(d), &fds);
        struct timeval tv = {0, waiting ? 2000 : (long)(interval * 1000)};
        select(ConnectionNumber(d) + 1, &fds, NULL, NULL, &tv);
    }
    qsort(times, (size_t)nAnswered, sizeof times[0], cmp);
    printf("pings %ld answered %ld longest-ms %.1f median-ms %.1f\n", nSent, nAnswered, oldest > longest ? oldest : longest,
           nAnswered ? times[nAnswered / 2] : 0.0);
    return oldest > 0 ? 1 : 0;
}
