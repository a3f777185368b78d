package pellavo.jvmtest;

import java.io.File;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * A class loader over one folder of shell classes, as an app's own loader on a phone: its
 * classes are not on the system class path, so FindClass from a native thread cannot see them.
 */
public final class ShellLoader {
    private ShellLoader() {}

    public static ClassLoader open(String folder) throws MalformedURLException {
        return new URLClassLoader(new URL[] {new File(folder).toURI().toURL()}, ShellLoader.class.getClassLoader());
    }
}
