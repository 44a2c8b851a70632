/* A joystick for the end-to-end tests, which have no joystick device: a
 * library loaded with LD_PRELOAD that puts its own driver list in place of
 * the library's Linux one. Autodetection then finds one digital joystick
 * with one stick and ten buttons, whose state is read at every poll from
 * the file named by FAKEJOY_STATE: whitespace-separated words among "up",
 * "down", "left", "right" and "b1" to "b10" name what is held; a missing
 * or empty file holds nothing. The program itself is not changed. */
#include <allegro.h>

#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { FAKE_BUTTONS = 10 };

static const char *held_word_names[] = {"up", "down", "left", "right", "b1", "b2", "b3",
                                        "b4", "b5", "b6", "b7", "b8", "b9", "b10"};
enum { HELD_WORDS = sizeof(held_word_names) / sizeof(held_word_names[0]) };

/* Which of the words the state file holds. */
static void read_held(int held[HELD_WORDS])
{
    char text[512];
    ssize_t length = 0;
    const char *path = getenv("FAKEJOY_STATE");
    int file = path ? open(path, O_RDONLY) : -1;
    memset(held, 0, sizeof(int) * HELD_WORDS);
    if (file >= 0) {
        length = read(file, text, sizeof(text) - 1);
        close(file);
    }
    if (length <= 0)
        return;
    text[length] = '\0';
    for (char *word = strtok(text, " \t\r\n"); word; word = strtok(NULL, " \t\r\n")) {
        for (int i = 0; i < HELD_WORDS; ++i) {
            if (strcmp(word, held_word_names[i]) == 0)
                held[i] = 1;
        }
    }
}

static int fake_poll(void)
{
    int held[HELD_WORDS];
    read_held(held);
    JOYSTICK_AXIS_INFO *vertical = &joy[0].stick[0].axis[1];
    JOYSTICK_AXIS_INFO *horizontal = &joy[0].stick[0].axis[0];
    vertical->d1 = held[0];
    vertical->d2 = held[1];
    vertical->pos = held[0] ? -128 : (held[1] ? 128 : 0);
    horizontal->d1 = held[2];
    horizontal->d2 = held[3];
    horizontal->pos = held[2] ? -128 : (held[3] ? 128 : 0);
    for (int b = 0; b < FAKE_BUTTONS; ++b)
        joy[0].button[b].b = held[4 + b];
    return 0;
}

static int fake_init(void)
{
    static const char *button_names[FAKE_BUTTONS] = {"B1", "B2", "B3", "B4", "B5",
                                                     "B6", "B7", "B8", "B9", "B10"};
    num_joysticks = 1;
    memset(&joy[0], 0, sizeof(joy[0]));
    joy[0].flags = JOYFLAG_DIGITAL;
    joy[0].num_sticks = 1;
    joy[0].num_buttons = FAKE_BUTTONS;
    joy[0].stick[0].flags = JOYFLAG_DIGITAL | JOYFLAG_SIGNED;
    joy[0].stick[0].num_axis = 2;
    joy[0].stick[0].name = "Stick";
    joy[0].stick[0].axis[0].name = "X";
    joy[0].stick[0].axis[1].name = "Y";
    for (int b = 0; b < FAKE_BUTTONS; ++b)
        joy[0].button[b].name = button_names[b];
    return fake_poll();
}

static void fake_exit(void)
{
}

static JOYSTICK_DRIVER fake_joystick = {
    AL_ID('F', 'A', 'K', 'E'), "Fake joystick", "Fake joystick", "Fake joystick",
    fake_init, fake_exit, fake_poll, NULL, NULL, NULL, NULL,
};

/* The name the library looks its Linux joystick drivers up by. */
_DRIVER_INFO _linux_joystick_driver_list[] = {
    {AL_ID('F', 'A', 'K', 'E'), &fake_joystick, TRUE},
    {0, NULL, 0},
};
