// The Java class of the bridge, as small as the round-trip test needs: it
// logs every action, answers replies, and answers the callback form at once
// through the native entry.
package vh.utils;

public class VHUtils {
    private static final StringBuilder log = new StringBuilder();

    private static native void cppcallback(int type, String text, int code);

    public static void cpp_actionvoid(int code, String text) {
        log.append("void ").append(code).append(' ').append(text).append('\n');
        if (code == 99) {
            throw new IllegalStateException("action 99 fails");
        }
        if (code == 56) {
            cppcallback(0, text, 56);
        }
    }

    public static void cpp_actionvoid_callback(int code, int arg, String text) {
        log.append("callback ").append(code).append(' ').append(arg).append(' ').append(text).append('\n');
        cppcallback(arg, "answer to " + text, code);
    }

    public static String cpp_action_retstring(int code, String text) {
        log.append("retstring ").append(code).append(' ').append(text).append('\n');
        if (code == 1) {
            String all = log.toString();
            log.setLength(0);
            return all;
        }
        if (code == 98) {
            return null;
        }
        return "reply " + code + " " + text.toUpperCase();
    }
}
