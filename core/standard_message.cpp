/*
 * Builds a numbered message box from a message number, up to two caller texts and an error text,
 * shows it and, for some numbers, ends the program. StandardMessage drives the path: it reads the
 * runtime error code, lets takeErrorText compose and consume the saved error, passes the results
 * to standardMessageSpec and shows the returned box. standardMessageSpec works from its arguments
 * alone, so the wording can be checked without a window. The shared state is the calling code's
 * saved error, which a call empties even when its number is unknown.
 */
#include "core/standard_message.h"

#include "core/saved_error.h"
#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"

#include <initializer_list>

namespace core {

using namespace rt::literals;

namespace {

// Joins the pieces exactly as given and adds no blanks, so any space between a fixed text and an
// inserted name has to be part of one of the pieces. The result owns its characters and does not
// depend on the views passed in.
std::string join(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (std::string_view p : parts) s += p;
    return s;
}

// Picks which pair of text and code describes the error. A driver error has one general runtime
// code, so the driver's own code and text are shown instead: "short read   " with "10  " gives
// "short read (10)". Other codes use the runtime text: "duplicate" with 40 gives "duplicate (40)".
// Clipping keeps the padding of fixed-length fields out of the brackets.
std::string errorTextOf(long code, std::string_view text, std::string_view fileCode,
                        std::string_view fileText) {
    if (code == rt::err::DriverError)
        return join({rt::clip(fileText), " (", rt::clip(fileCode), ")"});
    return join({rt::clip(text), " (", std::to_string(code), ")"});
}

// Short names for the button bits and icons used in the message table; buttons are combined with
// |, while the default button is a single one of them.
constexpr int Ok = rt::Button::Ok, Yes = rt::Button::Yes, No = rt::Button::No,
              Retry = rt::Button::Retry, Cancel = rt::Button::Cancel;
constexpr rt::Icon W = rt::Icon::Exclamation, Q = rt::Icon::Question;

}  // namespace

// A saved code of 0 means that nothing is saved, and then the four runtime values are read
// instead. The two sources are never mixed: text, code and driver details come from the same
// error.
std::string takeErrorText() {
    SavedErrorState& s = savedError();
    std::string text =
        s.SavedErrorCode != 0
            ? errorTextOf(s.SavedErrorCode, s.SavedError, s.SavedFileErrorCode, s.SavedFileError)
            : errorTextOf(rt::errorCode(), rt::errorText(), rt::fileErrorCode(),
                          rt::fileErrorText());
    // The cut comes after the code was appended, so it counts the brackets too: a text of 200
    // characters with code 36 makes 205 and is cut to its first 150, without the code. The texts
    // are cp1251, one byte per character, so the cut cannot split a letter.
    if (text.size() > 150) text.resize(150);
    // Reset only after the text has been composed, because the text is read from this state. From
    // here on the next call falls back to the runtime error, until an error is saved again.
    s = SavedErrorState{};
    return text;
}

// Maps the number to caption, text, buttons, default button, icon and farewell. It changes no
// error state and shows nothing. What text1 and text2 mean depends on the number: a file, field,
// key, procedure or operation name, a limit, or a cause. Numbers that do not use a text ignore it
// silently, so a caller has to know the wording of the message it asks for.
std::optional<StandardMessageSpec> standardMessageSpec(long number, std::string_view text1,
                                                       std::string_view text2,
                                                       std::string_view errorText,
                                                       long currentErrorCode) {
    // The views point into the caller's strings; the texts built from them are copies, so the
    // returned spec stays valid after the arguments are gone.
    const std::string_view t1 = rt::clip(text1), t2 = rt::clip(text2), e = rt::clip(errorText);
    const std::string_view end = ".  Нажмите OK для завершения программы."_cp;
    const std::string_view invalidRequest = "Недопустимый запрос"_cp;
    const std::string_view range = "Неправильный диапазон"_cp;
    const std::string_view value = "Значение "_cp;
    const std::string_view must = " должно"_cp;
    // The defaults describe the plain notice: one OK button, exclamation icon, program goes on.
    // The arguments are positional, so a message with a farewell must also spell out buttons,
    // default button and icon, even where they equal the defaults.
    auto spec = [](std::string_view caption, std::string text, int buttons = Ok,
                   int defaultButton = Ok, rt::Icon icon = W, std::string_view farewell = {}) {
        return StandardMessageSpec{std::string(caption), std::move(text), icon, buttons,
                                   defaultButton, std::string(farewell), false};
    };
    switch (number) {
    case 1:
        return spec("Файл неправильной структуры"_cp,
                    join({"Файл "_cp, t1, " не соответствует описанию."_cp,
                          " Нажмите OK для завершения программы."_cp}),
                    Ok, Ok, W, "Неправильная структура файла!"_cp);
    case 2: {
        auto s = spec("Неправильный ключевой файл"_cp,
                      join({"Неправильный ключевой файл "_cp, t1, ".  Хотите ли Вы "_cp,
                            "восстановить его?"_cp}),
                      Yes | No, Yes, Q, "Неправильный ключ!"_cp);
        // Marks the farewell as conditional. Without this flag a non-empty farewell would end the
        // program after Yes as well, although Yes is the answer that asks for the key file to be
        // rebuilt.
        s.endsOnNo = true;
        return s;
    }
    case 3:
        return spec("Ошибка при восстановлении ключа"_cp,
                    join({"Ошибка: ("_cp, e, ") при восстановлении ключей "_cp, t1, end}), Ok, Ok,
                    W, "Ошибка при восстановлении ключа!"_cp);
    case 4:
        return spec("Ошибка создания файла"_cp,
                    join({"Ошибка: ("_cp, e, ") при создании "_cp, t1, end}), Ok, Ok, W,
                    "Ошибка создания файла!"_cp);
    case 5:
        return spec("Ошибка при создании файла"_cp,
                    join({"Ошибка: ("_cp, e, ") при открытии созданного "_cp, "файла:"_cp, t1, end}),
                    Ok, Ok, W, "Ошибка  при создании файла!"_cp);
    case 6:
        return spec("Процедура не разработана"_cp,
                    join({"Процедура "_cp, t1, " еще не "_cp, "разработана."_cp}));
    // This message has an empty caption; the whole explanation is in its text.
    case 7:
        return spec({}, join({"Невозможен поиск по ключу.  Ошибка: "_cp, e,
                              ".  Добавление записи не выполнено"_cp}));
    case 8:
        return spec(range, join({value, t1, must, " быть меньше, чем "_cp, t2, "."}));
    case 9:
        return spec(range, join({value, t1, must, " быть больше, чем "_cp, t2, "."}));
    // Here text2 has to hold the complete range, both limits with the word between them, since the
    // message adds only the lead-in and the final point. In messages 8 and 9 text2 is a single
    // limit.
    case 10:
        return spec(range, join({value, t1, must, " быть в диапазоне между "_cp, t2, "."}));
    case 11:
        return spec("Неправильное содержимое поля"_cp,
                    join({value, t1, " должно "_cp, "содержаться в файле "_cp, t2}));
    case 12:
        return spec("Разрушение связей при редактировании"_cp,
                    join({"На эту запись ссылаются записи файла "_cp, t1,
                          ".  Запрещается изменять связанные поля, "_cp,
                          " поэтому в них восстановлены первоначальные значения."_cp}));
    case 13:
        return spec("Разрушение связей при удалении записи"_cp,
                    join({"На эту запись ссылаются записи файла "_cp, t1,
                          ".  Эта запись не может быть удалена пока"_cp,
                          " существуют эти ссылки."_cp}));
    case 14:
        return spec("Ошибка при добавлении записи"_cp,
                    join({"Возникла ошибка при попытке обновления записи.  Ошибка: "_cp, e, "."}));
    case 15:
        // Two wordings for a failed update. With code 0 or RecordChanged the record was altered by
        // another station, and neither text1 nor the error text is shown. With another code, such
        // as 35, both appear, text1 as the possible cause. The code tested is the one passed in
        // separately, not the number inside the error text.
        return spec("Ошибка при обновлении записи"_cp,
                    currentErrorCode == 0 || currentErrorCode == rt::err::RecordChanged
                        ? std::string("Эта запись была изменена с другой станции."_cp)
                        : join({"Возникла ошибка("_cp, e, ") "_cp,
                                " при попытке обновить запись файла.  Возможная причина: "_cp,
                                t1, "."}));
    // Yes, No and Cancel are all offered and Cancel is the default, so pressing Enter does not
    // repeat the write. The caller gets the button back and has to do the repeating itself;
    // message 18 works the same way for deletion.
    case 16:
        return spec("Ошибка при обновлении записи"_cp,
                    std::string("Возникла ошибка при попытке изменения этой записи. "
                                "Хотите повторить перезапись?"_cp),
                    Yes | No | Cancel, Cancel);
    case 17:
        return spec("Ошибка при стирании записи"_cp,
                    join({"Возникла ошибка("_cp, e, ") "_cp, "при попытке стереть запись файла "_cp,
                          t1, "."}));
    case 18:
        return spec("Ошибка при удалении записи"_cp,
                    std::string("Возникла ошибка при удалении этой записи. "
                                "Хотите попробовать еще раз?"_cp),
                    Yes | No | Cancel, Cancel);
    case 19:
        return spec(invalidRequest,
                    std::string("Эта процедура была вызвана для добавления записи, в то время как "
                                "в ней добавление записей не разрешается.  Нажмите OK для "
                                "возврата в вызвавшую процедуру."_cp));
    case 20:
        return spec(invalidRequest,
                    std::string("Эта процедура была вызвана для изменения записи, в то время как "
                                "в ней изменение записей не разрешается.  Нажмите OK для возврата "
                                "в вызвавшую процедуру"_cp));
    case 21:
        return spec(invalidRequest,
                    std::string("Эта процедура была вызвана для удаления записи, в то время как в "
                                "ней удаление записей не разрешается.  Нажмите OK для возврата в "
                                "вызвавшую процедуру"_cp));
    case 22:
        return spec("Создание файла не предусмотрено"_cp,
                    join({"Файл "_cp, t1, " не найден, "_cp,
                          "а создание файла не предусмотрено (не разрешается).  Нажмите OK для "
                          "завершения "_cp,
                          "этой программы."_cp}),
                    Ok, Ok, W, "Ошибка создания файла!"_cp);
    case 23:
        return spec("Отмена редактирования"_cp,
                    std::string("Вы уверены, что хотите отменить изменения в этой записи?"_cp),
                    Yes | No, No, Q);
    case 24:
        return spec("Повторяющийся ключ"_cp,
                    join({"Добавление этой записи создаст недопустимые повторения в ключе:"_cp, t1}));
    case 25:
        return spec("Ошибка при автонумерации"_cp,
                    join({"Неудача при автонумерации этой записи.  Ошибка: "_cp, e, "."}),
                    Retry | Cancel, Cancel);
    case 26:
        return spec("Ошибка загрузки файла"_cp,
                    join({"Ошибка при загрузке файла "_cp, t1, ".  ", "Ошибка: "_cp, e, "."}));
    case 27:
        return spec("Отмена запроса"_cp,
                    join({"Вы уверены, что хотите прекратить загрузку файла "_cp, t1, "?"}),
                    Ok | Cancel, Cancel, Q);
    case 28:
        return spec("Ошибка загрузки файла"_cp,
                    join({"Ошибка при загрузке файла "_cp, t1, ".  ",
                          "Запрошенный файл не содержит текста."_cp}));
    case 29: {
        // The direction is passed as a word in text1. Only an exact match after clipping means the
        // end of the file; any other text, including an empty one, gives the message for its
        // beginning.
        const bool down = t1 == "Вниз"_cp;
        return spec(down ? "Конец файла"_cp : "Начало файла"_cp,
                    std::string(down ? "Достигнут конец просматриваемого файла.  Хотите перейти "
                                       "к началу файла?"_cp
                                     : "Достигнуто начало просматриваемого файла.  Хотите "
                                       "перейти к концу файла?"_cp),
                    Yes | No, Yes, Q);
    }
    case 30:
        return spec("Ошибка при доступе к файлу"_cp,
                    join({"Файл("_cp, t1, ") не может быть "_cp, "открыт.  Ошибка: "_cp, e, "."}));
    case 31:
        // Here text1 names the operation and text2 the file. "Put" selects the wording for a
        // failed write; any other operation name is reported as a failed deletion.
        if (t1 == "Put")
            return spec("Ошибка в процессе записи"_cp,
                        join({"Возникла ошибка при записи изменений в файл "_cp, t2,
                              ".  Ошибка: "_cp, e}));
        return spec("Ошибка в процессе удаления"_cp,
                    join({"Возникла ошибка при удалении записи файла"_cp, t2, ".  Ошибка: "_cp, e}));
    case 32:
        return spec("Подтвердите удаление"_cp,
                    std::string("Вы потребовали удалить текущую запись.Нажатием на OK подтвердите "
                                "необходимость удаления этой записи."_cp),
                    Ok | Cancel, Cancel, Q);
    // Unlike message 23, which only asks whether to drop the changes, this one asks whether to
    // save them. Yes and No therefore have opposite meanings in the two, and callers must not
    // treat the answers alike.
    case 33:
        return spec("Отмена редактирования"_cp,
                    std::string("Хотите сохранить изменения в этой записи?"_cp),
                    Yes | No | Cancel, No, Q);
    case 34:
        return spec("Ошибка выполнения транзакции"_cp,
                    join({"Ошибка ("_cp, e, ") при попытке выполнить"_cp, "транзакцию "_cp, t1,
                          "для "_cp, t2, ".  Транзакция "_cp, t1, " отменена."_cp}));
    case 35:
        return spec("Ошибка извлечения записи"_cp,
                    join({"Ошибка ("_cp, e, ") При попытке доступа к"_cp, "записи файла "_cp, t1,
                          ".  Возвращаемся в"_cp, "предыдущее окно."_cp}));
    case 36:
        return spec("Ошибка открытия списка"_cp,
                    join({"Ошибка: ("_cp, e, ") при открытии "_cp,
                          "текущего списка. Ограничения и фильтр проигорированы."_cp}));
    case 37:
        return spec("Запись добавлена"_cp,
                    std::string("Запись была успешно добавлена. Будете добавлять следующую?"_cp),
                    Yes | No, Yes, Q);
    case 38:
        return spec("Запись не обновляется"_cp,
                    std::string("Эта запись была изменена с другой станции. Изменения сейчас "
                                "будут показаны. Используйте кнопку с кавычкой или Ctrl+' для "
                                "повторной попытки внести Ваши изменения."_cp));
    // The empty result lets StandardMessage return 0 without showing a box.
    default:
        return std::nullopt;
    }
}

long StandardMessage(long number, std::string_view text1, std::string_view text2) {
    // This is the runtime's current code, which can differ from the saved error that goes into the
    // text. If an error was saved and the runtime error has since been cleared, the text names the
    // saved one while message 15 sees 0 here.
    const long current = rt::errorCode();
    // Taken before the number is checked, so an unknown number uses up the saved error too.
    const std::string errorText = takeErrorText();
    const auto s = standardMessageSpec(number, text1, text2, errorText, current);
    if (!s) return 0;
    const int answer = rt::message(s->text, s->caption, s->icon, s->buttons, s->defaultButton);
    // A filled farewell ends the program whatever the answer, unless endsOnNo limits that to No.
    // For message 2 Yes skips the halt and is returned to the caller; for message 1 the halt
    // follows its single button. Messages without a farewell get past this test with any answer.
    if (!s->farewell.empty() && (!s->endsOnNo || answer == rt::Button::No))
        rt::halt(0, s->farewell);
    return answer;
}

long StandardMessageWithText(long number, std::string_view text) {
    return StandardMessage(number, text, {});
}

long StandardMessageNoText(long number) { return StandardMessage(number, {}, {}); }

}  // namespace core
