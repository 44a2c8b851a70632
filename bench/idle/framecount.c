/* Frame counter for the idle benchmark, loaded into the front end with
 * LD_PRELOAD so that the program itself carries no measuring code. Every
 * stretch onto the screen is a page flip: it is counted in a small record
 * shared with the benchmark script through the file named by
 * FRAMECOUNT_FILE. With FRAMECOUNT_HASH=1 each flip's source is hashed as
 * well, and the wall-clock time of the first flip whose picture differs from
 * the one before is stored, until the script clears that field again. */
#define _GNU_SOURCE
#include <allegro.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

/* The record's layout: four little-endian 64-bit fields, read by offset. */
struct frame_record {
    uint64_t flips;              /* byte 0: page flips so far */
    uint64_t hash;               /* byte 8: the last flip's picture */
    int64_t first_change_ns;     /* byte 16: CLOCK_REALTIME of the first
                                    changed flip since it was cleared */
    uint64_t changes;            /* byte 24: changed flips so far */
};

typedef void (*stretch_blit_fn)(BITMAP *, BITMAP *, int, int, int, int, int, int, int, int);

static struct frame_record *record;
static int hashing;

static struct frame_record *shared_record(void)
{
    static int opened;
    if (opened)
        return record;
    opened = 1;
    const char *path = getenv("FRAMECOUNT_FILE");
    int file = path ? open(path, O_RDWR) : -1;
    if (file < 0)
        return NULL;
    void *memory = mmap(NULL, sizeof(struct frame_record), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    close(file);
    if (memory == MAP_FAILED)
        return NULL;
    const char *hash = getenv("FRAMECOUNT_HASH");
    hashing = hash && hash[0] == '1';
    record = memory;
    return record;
}

/* FNV-1a over the visible part of each line, eight bytes at a time, so
 * that hashing adds little to the frame it measures. */
static uint64_t picture_hash(BITMAP *bmp, int width, int height)
{
    uint64_t h = 1469598103934665603ULL;
    int bytes = width * ((bitmap_color_depth(bmp) + 7) / 8);
    for (int y = 0; y < height && y < bmp->h; ++y) {
        const unsigned char *line = bmp->line[y];
        int i = 0;
        for (; i + 8 <= bytes; i += 8) {
            uint64_t word;
            memcpy(&word, line + i, sizeof(word));
            h ^= word;
            h *= 1099511628211ULL;
        }
        for (; i < bytes; ++i) {
            h ^= line[i];
            h *= 1099511628211ULL;
        }
    }
    return h;
}

void stretch_blit(BITMAP *source, BITMAP *dest, int source_x, int source_y, int source_width,
                  int source_height, int dest_x, int dest_y, int dest_width, int dest_height)
{
    static stretch_blit_fn real;
    if (!real)
        real = (stretch_blit_fn)dlsym(RTLD_NEXT, "stretch_blit");
    real(source, dest, source_x, source_y, source_width, source_height, dest_x, dest_y, dest_width,
         dest_height);
    struct frame_record *r = dest == screen ? shared_record() : NULL;
    if (!r)
        return;
    r->flips++;
    if (!hashing)
        return;
    uint64_t h = picture_hash(source, source_width, source_height);
    if (h != r->hash) {
        r->hash = h;
        r->changes++;
        if (r->first_change_ns == 0) {
            struct timespec now;
            clock_gettime(CLOCK_REALTIME, &now);
            r->first_change_ns = (int64_t)now.tv_sec * 1000000000LL + now.tv_nsec;
        }
    }
}
