<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Dialogs</name>
    <message>
        <source>The print spooler at %1 asks for a user name and password.</source>
        <translation>El servidor de impresión %1 pide un usuario y una contraseña.</translation>
    </message>
    <message>
        <source>The print spooler at %1 asks for a user name and password to print on &quot;%2&quot;.</source>
        <translation>El servidor de impresión %1 pide un usuario y una contraseña para imprimir en «%2».</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Usuario:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Contraseña:</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Text Position</source>
        <translation>Posición del texto</translation>
    </message>
    <message>
        <source>Left, millimetres</source>
        <translation>Izquierda, en milímetros</translation>
    </message>
    <message>
        <source>Top, millimetres</source>
        <translation>Arriba, en milímetros</translation>
    </message>
    <message>
        <source>&amp;Left:</source>
        <translation>&amp;Izquierda:</translation>
    </message>
    <message>
        <source>&amp;Top:</source>
        <translation>A&amp;rriba:</translation>
    </message>
    <message>
        <source>Picture of the stock</source>
        <translation>Imagen del papel</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.tif *.tiff *.pdf)</source>
        <translation>Imágenes (*.png *.jpg *.jpeg *.tif *.tiff *.pdf)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
</context>
<context>
    <name>FontDialog</name>
    <message>
        <source>Color: %1</source>
        <translation>Color: %1</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Font style</source>
        <translation>Estilo de fuente</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Tamaño de fuente</translation>
    </message>
    <message>
        <source>Co&amp;lor:</source>
        <translation>Co&amp;lor:</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>TBriveloForm</name>
    <message>
        <source>Step 1</source>
        <translation>Paso 1</translation>
    </message>
    <message>
        <source>Step 2</source>
        <translation>Paso 2</translation>
    </message>
    <message>
        <source>Step 3</source>
        <translation>Paso 3</translation>
    </message>
    <message>
        <source>Last Step</source>
        <translation>Último paso</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Print Check</source>
        <translation>El cheque</translation>
    </message>
    <message>
        <source>Print Envelope</source>
        <translation>El sobre</translation>
    </message>
    <message>
        <source>Print Pay To The Order Of section</source>
        <translation>Imprimir el beneficiario</translation>
    </message>
    <message>
        <source>Print Pay Amount section</source>
        <translation>Imprimir el importe</translation>
    </message>
    <message>
        <source>Print Memo section</source>
        <translation>Imprimir el concepto</translation>
    </message>
    <message>
        <source>Print sender&apos;s name</source>
        <translation>Imprimir el nombre del remitente</translation>
    </message>
    <message>
        <source>Print sender&apos;s address</source>
        <translation>Imprimir la dirección del remitente</translation>
    </message>
    <message>
        <source>Check Information</source>
        <translation>El cheque</translation>
    </message>
    <message>
        <source>Pay to the order of :</source>
        <translation>Páguese a la orden de:</translation>
    </message>
    <message>
        <source>Check Date </source>
        <translation>Fecha del cheque </translation>
    </message>
    <message>
        <source>Pay amount: (Digital)</source>
        <translation>Importe (cifra):</translation>
    </message>
    <message>
        <source>Pay amount: (Alpha)</source>
        <translation>Importe (letra):</translation>
    </message>
    <message>
        <source>Memo:</source>
        <translation>Concepto</translation>
    </message>
    <message>
        <source>Envelope Information</source>
        <translation>El sobre</translation>
    </message>
    <message>
        <source>Sender</source>
        <translation>Remitente</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Domicilio</translation>
    </message>
    <message>
        <source>Reciver</source>
        <translation>Destinatario</translation>
    </message>
    <message>
        <source>Design a format</source>
        <translation>Diseño</translation>
    </message>
    <message>
        <source>Check Options:</source>
        <translation>El cheque:</translation>
    </message>
    <message>
        <source>Print the check vertically</source>
        <translation>Imprimir el cheque en vertical</translation>
    </message>
    <message>
        <source>Print the check horizontally</source>
        <translation>Imprimir el cheque en horizontal</translation>
    </message>
    <message>
        <source>Design the check</source>
        <translation>Diseñar el cheque</translation>
    </message>
    <message>
        <source>Envelope Options:</source>
        <translation>El sobre:</translation>
    </message>
    <message>
        <source>Print the envelop vertically</source>
        <translation>Imprimir el sobre en vertical</translation>
    </message>
    <message>
        <source>Print the envelop horizontally</source>
        <translation>Imprimir el sobre en horizontal</translation>
    </message>
    <message>
        <source>Design the envelop</source>
        <translation>Diseñar el sobre</translation>
    </message>
    <message>
        <source>&lt;&lt; Back</source>
        <translation>&lt;&lt; Atrás</translation>
    </message>
    <message>
        <source>Next &gt;&gt;</source>
        <translation>Siguiente &gt;&gt;</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finalizar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Brivelo will now print the Check, Continue?</source>
        <translation>Brivelo imprimirá ahora el cheque. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>Brivelo will now print the Envelop, Continue?</source>
        <translation>Brivelo imprimirá ahora el sobre. ¿Desea continuar?</translation>
    </message>
</context>
<context>
    <name>TCheck_Form</name>
    <message>
        <source>Check Designer</source>
        <translation>Diseño del cheque</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Print test page</source>
        <translation>Página de prueba</translation>
    </message>
</context>
<context>
    <name>TDesignerForm</name>
    <message>
        <source>Ruler along the top edge, millimetres</source>
        <translation>Regla a lo largo del borde superior, en milímetros</translation>
    </message>
    <message>
        <source>Ruler along the left edge, millimetres</source>
        <translation>Regla a lo largo del borde izquierdo, en milímetros</translation>
    </message>
    <message>
        <source>%1 mm, %2 mm</source>
        <translation>%1 mm, %2 mm</translation>
    </message>
    <message>
        <source>The picture of the stock &quot;%1&quot; cannot be shown (%2). The designer shows an empty stock.</source>
        <translation>La imagen del papel «%1» no se puede mostrar (%2). El diseño muestra un papel vacío.</translation>
    </message>
    <message>
        <source>Selected text&apos;s place</source>
        <translation>Lugar del texto elegido</translation>
    </message>
    <message>
        <source>Position...</source>
        <translation>Posición...</translation>
    </message>
    <message>
        <source>Type the selected text&apos;s left and top in millimetres (F4)</source>
        <translation>Escribir la izquierda y el arriba del texto elegido, en milímetros (F4)</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Picture...</source>
        <translation>Imagen...</translation>
    </message>
    <message>
        <source>A scan or photo of the stock behind the texts, never printed</source>
        <translation>Un escaneo o una foto del papel detrás de los textos, que nunca se imprime</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>&amp;Choose...</source>
        <translation>&amp;Elegir...</translation>
    </message>
    <message>
        <source>&amp;Align: click its top-left, then its bottom-right corner</source>
        <translation>&amp;Alinear: haga clic en su esquina superior izquierda y luego en la inferior derecha</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quitar</translation>
    </message>
</context>
<context>
    <name>TEnv_Form</name>
    <message>
        <source>Envelope Designer</source>
        <translation>Diseño del sobre</translation>
    </message>
    <message>
        <source>Print test page</source>
        <translation>Página de prueba</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>TLayoutLabel</name>
    <message>
        <source>Hold left mouse button to move this label, double click to change the font properties.</source>
        <translation>Mantenga pulsado el botón izquierdo del ratón para mover este texto; haga doble clic para cambiar su fuente.</translation>
    </message>
    <message>
        <source>%1 mm from the left, %2 mm from the top</source>
        <translation>%1 mm desde la izquierda, %2 mm desde arriba</translation>
    </message>
    <message>
        <source> Leaves the document.</source>
        <translation> Sale del documento.</translation>
    </message>
    <message>
        <source> Leaves the panel.</source>
        <translation> Sale del panel.</translation>
    </message>
    <message>
        <source> Reaches where the printer cannot print.</source>
        <translation> Llega adonde la impresora no puede imprimir.</translation>
    </message>
    <message>
        <source> F6 selects, arrows move, F2 changes the font.</source>
        <translation> F6 elige, las flechas mueven, F2 cambia la fuente.</translation>
    </message>
</context>
<context>
    <name>commandline</name>
    <message>
        <source>%1 (the stock&apos;s format)</source>
        <translation>%1 (el formato del papel)</translation>
    </message>
    <message>
        <source>%1 (the locale&apos;s paper)</source>
        <translation>%1 (el papel de la configuración regional)</translation>
    </message>
    <message>
        <source>%1 The pages are laid out without it: the check on %2, the envelope on %3, whole, at %4 dpi.</source>
        <translation>%1 Las páginas se componen sin él: el cheque en %2, el sobre en %3, completos, a %4 ppp.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>%1: [Check] Amount: %2</source>
        <translation>%1: [Check] Amount: %2</translation>
    </message>
    <message>
        <source>--first-slot %1: the stock format %2 has %3 slot(s) a sheet</source>
        <translation>--first-slot %1: el formato de papel %2 tiene %3 espacio(s) por hoja</translation>
    </message>
    <message>
        <source>--first-slot %1: a profile without [Stock] %2_Format= has %3 slot(s) a sheet</source>
        <translation>--first-slot %1: un perfil sin [Stock] %2_Format= tiene %3 espacio(s) por hoja</translation>
    </message>
    <message>
        <source>calibration sheet</source>
        <translation>hoja de calibración</translation>
    </message>
    <message>
        <source>the states are as last known: %1</source>
        <translation>los estados son los últimos conocidos: %1</translation>
    </message>
    <message>
        <source>check %1 is already in the register; a number is never used twice.</source>
        <translation>el cheque %1 ya está en el registro; un número nunca se usa dos veces.</translation>
    </message>
    <message>
        <source>there is no check %1 in the register.</source>
        <translation>no hay ningún cheque %1 en el registro.</translation>
    </message>
    <message>
        <source>check %1 is void (%2); it is not printed again.</source>
        <translation>el cheque %1 está anulado (%2); no se vuelve a imprimir.</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>del %1 al %2</translation>
    </message>
    <message>
        <source>row %1 of %2 was handed over on %3</source>
        <translation>la fila %1 de %2 se entregó el %3</translation>
    </message>
    <message>
        <source>rows %1 of %2 were handed over on %3</source>
        <translation>las filas %1 de %2 se entregaron el %3</translation>
    </message>
    <message>
        <source>%1 (check %2)</source>
        <translation>%1 (cheque %2)</translation>
    </message>
    <message>
        <source>%1 (checks %2)</source>
        <translation>%1 (cheques %2)</translation>
    </message>
    <message>
        <source>%1; nothing is left to print (--again prints them again).</source>
        <translation>%1; no queda nada por imprimir (--again las vuelve a imprimir).</translation>
    </message>
    <message>
        <source>%1; printing row %2.</source>
        <translation>%1; se imprime la fila %2.</translation>
    </message>
    <message>
        <source>%1; printing rows %2.</source>
        <translation>%1; se imprimen las filas %2.</translation>
    </message>
    <message>
        <source>The check of row %1 was not printed; documents of the run handed over: %2 of %3, not handed over: %4.</source>
        <translation>El cheque de la fila %1 no se imprimió; documentos de la ejecución entregados: %2 de %3, no entregados: %4.</translation>
    </message>
    <message>
        <source>The envelope of row %1 was not printed; documents of the run handed over: %2 of %3, not handed over: %4.</source>
        <translation>El sobre de la fila %1 no se imprimió; documentos de la ejecución entregados: %2 de %3, no entregados: %4.</translation>
    </message>
    <message>
        <source>The check of row %1 (%2) was not printed; documents of the run handed over: %3 of %4, not handed over: %5.</source>
        <translation>El cheque de la fila %1 (%2) no se imprimió; documentos de la ejecución entregados: %3 de %4, no entregados: %5.</translation>
    </message>
    <message>
        <source>The envelope of row %1 (%2) was not printed; documents of the run handed over: %3 of %4, not handed over: %5.</source>
        <translation>El sobre de la fila %1 (%2) no se imprimió; documentos de la ejecución entregados: %3 de %4, no entregados: %5.</translation>
    </message>
    <message>
        <source>%1 To print the rest: %2</source>
        <translation>%1 Para imprimir el resto: %2</translation>
    </message>
    <message>
        <source>The check of row %1 was handed over as job %2, and the register could not record it: the next start of Brivelo finds it among the spooler&apos;s jobs.</source>
        <translation>El cheque de la fila %1 se entregó como trabajo %2, y el registro no pudo anotarlo: el próximo inicio de Brivelo lo encuentra entre los trabajos de la cola de impresión.</translation>
    </message>
    <message>
        <source>The envelope of row %1 was handed over as job %2, and the register could not record it: the next start of Brivelo finds it among the spooler&apos;s jobs.</source>
        <translation>El sobre de la fila %1 se entregó como trabajo %2, y el registro no pudo anotarlo: el próximo inicio de Brivelo lo encuentra entre los trabajos de la cola de impresión.</translation>
    </message>
    <message>
        <source>The check of row %1 (%2) was handed over as job %3, and the register could not record it: the next start of Brivelo finds it among the spooler&apos;s jobs.</source>
        <translation>El cheque de la fila %1 (%2) se entregó como trabajo %3, y el registro no pudo anotarlo: el próximo inicio de Brivelo lo encuentra entre los trabajos de la cola de impresión.</translation>
    </message>
    <message>
        <source>The envelope of row %1 (%2) was handed over as job %3, and the register could not record it: the next start of Brivelo finds it among the spooler&apos;s jobs.</source>
        <translation>El sobre de la fila %1 (%2) se entregó como trabajo %3, y el registro no pudo anotarlo: el próximo inicio de Brivelo lo encuentra entre los trabajos de la cola de impresión.</translation>
    </message>
    <message>
        <source>%1 Documents of the run handed over: %2 of %3, not handed over: %4.</source>
        <translation>%1 Documentos de la ejecución entregados: %2 de %3, no entregados: %4.</translation>
    </message>
    <message>
        <source>check %1 is already void (%2).</source>
        <translation>el cheque %1 ya está anulado (%2).</translation>
    </message>
    <message>
        <source>Usage: brivelo [--profile FILE]
       brivelo --print FILE|- [--csv] [--csv-separator ,|;|tab]
               [--ignore-column NAME]... [--printer NAME[/INSTANCE]]
               [--output FILE.pdf] [--first-slot N] [--profile FILE]
       brivelo --calibration-sheet check|envelope [--orientation vertical|horizontal]
               [--printer NAME[/INSTANCE]] [--profile FILE]
       brivelo --register [FILE] [--csv] [--positive-pay FROM..TO]
       brivelo --next-check N | --void N [--reason TEXT] | --reprint N
       brivelo --stock-formats
       brivelo --help | --version
</source>
        <translation>Uso: brivelo [--profile ARCHIVO]
       brivelo --print ARCHIVO|- [--csv] [--csv-separator ,|;|tab]
               [--ignore-column NOMBRE]... [--printer NOMBRE[/INSTANCIA]]
               [--output ARCHIVO.pdf] [--first-slot N] [--profile ARCHIVO]
       brivelo --calibration-sheet check|envelope
               [--orientation vertical|horizontal]
               [--printer NOMBRE[/INSTANCIA]] [--profile ARCHIVO]
       brivelo --register [ARCHIVO] [--csv] [--positive-pay DESDE..HASTA]
       brivelo --next-check N | --void N [--reason TEXTO] | --reprint N
       brivelo --stock-formats
       brivelo --help | --version
</translation>
    </message>
    <message>
        <source>Fills in a bank check and a matching envelope and prints them on the
default printer. Without options it opens the wizard.

  --print FILE          print the check and/or envelope that the data file
                        FILE (- for standard input) describes, with the saved
                        layout, and exit; no window, no display needed.
                        A FILE ending in .csv is a table of payments: one row
                        each, all the checks first, then all the envelopes
  --csv                 read the --print FILE as a table whatever its name
  --csv-separator ,|;|tab
                        the table&apos;s separator (else the one its header row uses)
  --ignore-column NAME  skip the table&apos;s column NAME (may be given again)
  --printer NAME[/INSTANCE]
                        send every document of the run to that CUPS destination
  --output FILE.pdf     write the run&apos;s documents as the pages of one PDF, each
                        laid out for the printer it would go to (with no
                        spooler: on the stock&apos;s format or the locale&apos;s paper);
                        print nothing
  --first-slot N        begin the first sheet at its slot N (the rest of a
                        partly used sheet of the [Stock] format)
  --stock-formats       list the stock formats and any format file that is wrong
  --calibration-sheet check|envelope
                        print one page that shows, with rulers, where each text
                        of that layout prints, and exit
  --orientation vertical|horizontal
                        the calibration sheet&apos;s orientation (vertical)
  --profile FILE        use the layout profile FILE instead of the usual one
  --register [FILE]     alone: list the register of the documents handed to the
                        spooler, tab-separated (--csv: as CSV); with another
                        option: use the register FILE instead of the usual one
  --again               print the table&apos;s rows that the register holds as
                        handed over again, as new payments
  --next-check N        the number of the next check in the printer
  --void N              mark check N void (--reason TEXT says why)
  --reprint N           print check N&apos;s payment again on the next number and
                        void N
  --positive-pay FROM..TO
                        with --register: the checks issued and voided from
                        FROM to TO (YYYY-MM-DD) as CSV for the bank
  -h, --help            show this help and exit
  --version             show the version and exit

The data file for --print:
%1A section that is there is printed; a text not given prints nothing, but the
date, which is today&apos;s. Orientation is vertical (the default) or horizontal.
An empty AmountInWords is spelt out from the Amount.
The table&apos;s first row names its columns with these keys (CheckOrientation,
EnvelopeOrientation for the Orientations). A row prints its check when it gives
a payee, amount, amount in words or memo, its envelope when it gives a receiver.
Each document writes a line to standard output, tab-separated: row, check or
envelope, printer, job id (or page of --output), payee or receiver, amount.

The profile&apos;s [Printer Correction] section moves every text of a document:
  Check_Offset_X, Check_Offset_Y, Envelop_Offset_X, Envelop_Offset_Y
                        millimetres across and down, may be negative
  Scale=printer         the fixed factors (the default)
  Scale=true-size       a designer pixel is 1/96 inch on paper, counted from
                        the paper&apos;s corner; [Stock] gives the stock&apos;s size
The profile&apos;s [Printers] section: Check=, Envelop= name each document&apos;s CUPS
destination (NAME or NAME/INSTANCE); absent: the default printer.
[Amount In Words]: Language= (en), Pattern= ({words} and {cents}/100).

Exit status: 0 done, 1 a printer error, 2 a wrong command line or data file.
The register is kept in $XDG_DATA_HOME/brivelo/register.sqlite
(~/.local/share/brivelo/ by default).
The layout is kept in $XDG_CONFIG_HOME/brivelo/briveloprofile.ini
(~/.config/brivelo/ by default). See brivelo(1).
</source>
        <translation>Llena un cheque bancario y el sobre que lo acompaña y los imprime en la
impresora predeterminada. Sin opciones, abre el asistente.

  --print ARCHIVO       imprime el cheque y/o el sobre que describe el archivo
                        de datos ARCHIVO (- para la entrada estándar) con el
                        diseño guardado, y termina; sin ventana ni pantalla.
                        Un ARCHIVO que termina en .csv es una tabla de pagos:
                        una fila cada uno, primero todos los cheques, luego
                        todos los sobres
  --csv                 lee el ARCHIVO de --print como una tabla, tenga el
                        nombre que tenga
  --csv-separator ,|;|tab
                        el separador de la tabla (si no, el que usa su fila de
                        encabezado)
  --ignore-column NOMBRE
                        omite la columna NOMBRE de la tabla (se puede repetir)
  --printer NOMBRE[/INSTANCIA]
                        envía todos los documentos de la ejecución a ese
                        destino de CUPS
  --output ARCHIVO.pdf  escribe los documentos de la ejecución como las páginas
                        de un solo PDF, cada una preparada para la impresora a
                        la que iría (sin cola de impresión: en el formato del
                        papel o en el papel de la configuración regional); no
                        imprime nada
  --first-slot N        empieza la primera hoja en su espacio N (el resto de
                        una hoja ya usada en parte del formato de [Stock])
  --stock-formats       muestra los formatos de papel y todo archivo de formato
                        que esté mal
  --calibration-sheet check|envelope
                        imprime una página que muestra, con reglas, dónde se
                        imprime cada texto de ese diseño, y termina
  --orientation vertical|horizontal
                        la orientación de la hoja de calibración (vertical)
  --profile ARCHIVO     usa el perfil de diseño ARCHIVO en lugar del habitual
  --register [ARCHIVO]  sola: muestra el registro de los documentos entregados
                        a la cola de impresión, separados por tabuladores
                        (--csv: en CSV); con otra opción: usa el registro
                        ARCHIVO en lugar del habitual
  --again               vuelve a imprimir, como pagos nuevos, las filas de la
                        tabla que el registro tiene como entregadas
  --next-check N        el número del próximo cheque en la impresora
  --void N              anula el cheque N (--reason TEXTO dice por qué)
  --reprint N           vuelve a imprimir el pago del cheque N con el número
                        siguiente y anula N
  --positive-pay DESDE..HASTA
                        con --register: los cheques emitidos y anulados de
                        DESDE a HASTA (AAAA-MM-DD), en CSV para el banco
  -h, --help            muestra esta ayuda y termina
  --version             muestra la versión y termina

El archivo de datos de --print:
%1Una sección presente se imprime; un texto que falta no imprime nada, salvo la
fecha, que es la de hoy. Orientation es vertical (la predeterminada) u
horizontal. Un AmountInWords vacío se escribe en letras a partir de Amount.
La primera fila de la tabla nombra sus columnas con estas claves
(CheckOrientation, EnvelopeOrientation para las Orientation). Una fila imprime
su cheque cuando da un beneficiario, un importe, un importe en letras o un
concepto, su sobre cuando da un destinatario.
Cada documento escribe una línea en la salida estándar, separada por
tabuladores: fila, check o envelope, impresora, número de trabajo (o página de
--output), beneficiario o destinatario, importe.

La sección [Printer Correction] del perfil mueve todos los textos de un
documento:
  Check_Offset_X, Check_Offset_Y, Envelop_Offset_X, Envelop_Offset_Y
                        milímetros a la derecha y hacia abajo, pueden ser
                        negativos
  Scale=printer         los factores fijos (la predeterminada)
  Scale=true-size       un píxel del diseño es 1/96 de pulgada en el papel,
                        contado desde la esquina del papel; [Stock] da el
                        tamaño del papel
La sección [Printers] del perfil: Check=, Envelop= nombran el destino de CUPS
de cada documento (NOMBRE o NOMBRE/INSTANCIA); si falta: la impresora
predeterminada.
[Amount In Words]: Language= (en), Pattern= ({words} and {cents}/100).

Estado de salida: 0 hecho, 1 un error de la impresora, 2 una línea de órdenes o
un archivo de datos erróneos.
El registro se guarda en $XDG_DATA_HOME/brivelo/register.sqlite
(~/.local/share/brivelo/ de forma predeterminada).
El diseño se guarda en $XDG_CONFIG_HOME/brivelo/briveloprofile.ini
(~/.config/brivelo/ de forma predeterminada). Vea brivelo(1).
</translation>
    </message>
    <message>
        <source>--print needs a data file (- for standard input)</source>
        <translation>--print necesita un archivo de datos (- para la entrada estándar)</translation>
    </message>
    <message>
        <source>--csv-separator needs , or ; or tab</source>
        <translation>--csv-separator necesita , o ; o tab</translation>
    </message>
    <message>
        <source>--ignore-column needs a column&apos;s name</source>
        <translation>--ignore-column necesita el nombre de una columna</translation>
    </message>
    <message>
        <source>--printer needs a printer: NAME or NAME/INSTANCE</source>
        <translation>--printer necesita una impresora: NOMBRE o NOMBRE/INSTANCIA</translation>
    </message>
    <message>
        <source>--output needs a file</source>
        <translation>--output necesita un archivo</translation>
    </message>
    <message>
        <source>--calibration-sheet needs check or envelope</source>
        <translation>--calibration-sheet necesita check o envelope</translation>
    </message>
    <message>
        <source>--orientation needs vertical or horizontal</source>
        <translation>--orientation necesita vertical u horizontal</translation>
    </message>
    <message>
        <source>--profile needs a file</source>
        <translation>--profile necesita un archivo</translation>
    </message>
    <message>
        <source>--register needs a file</source>
        <translation>--register necesita un archivo</translation>
    </message>
    <message>
        <source>--first-slot needs a slot (a whole number from 1)</source>
        <translation>--first-slot necesita un espacio (un número entero desde 1)</translation>
    </message>
    <message>
        <source>--next-check needs a check number</source>
        <translation>--next-check necesita un número de cheque</translation>
    </message>
    <message>
        <source>--void needs a check number</source>
        <translation>--void necesita un número de cheque</translation>
    </message>
    <message>
        <source>--reason needs a text</source>
        <translation>--reason necesita un texto</translation>
    </message>
    <message>
        <source>--reprint needs a check number</source>
        <translation>--reprint necesita un número de cheque</translation>
    </message>
    <message>
        <source>--positive-pay needs a range of dates: FROM..TO</source>
        <translation>--positive-pay necesita un intervalo de fechas: DESDE..HASTA</translation>
    </message>
    <message>
        <source>--orientation goes with --calibration-sheet</source>
        <translation>--orientation va con --calibration-sheet</translation>
    </message>
    <message>
        <source>--csv goes with --print or --register</source>
        <translation>--csv va con --print o --register</translation>
    </message>
    <message>
        <source>--csv-separator goes with --print</source>
        <translation>--csv-separator va con --print</translation>
    </message>
    <message>
        <source>--ignore-column goes with --print</source>
        <translation>--ignore-column va con --print</translation>
    </message>
    <message>
        <source>--again goes with --print</source>
        <translation>--again va con --print</translation>
    </message>
    <message>
        <source>--first-slot goes with --print</source>
        <translation>--first-slot va con --print</translation>
    </message>
    <message>
        <source>--reason goes with --void</source>
        <translation>--reason va con --void</translation>
    </message>
    <message>
        <source>--positive-pay goes with --register</source>
        <translation>--positive-pay va con --register</translation>
    </message>
    <message>
        <source>--output goes with --print</source>
        <translation>--output va con --print</translation>
    </message>
    <message>
        <source>--printer goes with --print or --calibration-sheet</source>
        <translation>--printer va con --print o --calibration-sheet</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>opción desconocida %1</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>argumento inesperado %1</translation>
    </message>
    <message>
        <source>--print and --calibration-sheet exclude each other</source>
        <translation>--print y --calibration-sheet se excluyen entre sí</translation>
    </message>
    <message>
        <source>--print, --calibration-sheet, --void and --reprint exclude each other</source>
        <translation>--print, --calibration-sheet, --void y --reprint se excluyen entre sí</translation>
    </message>
    <message>
        <source>--%1 needs a check number (a whole number above 0)</source>
        <translation>--%1 necesita un número de cheque (un número entero mayor que 0)</translation>
    </message>
    <message>
        <source>--positive-pay needs a range of dates: FROM..TO (YYYY-MM-DD..YYYY-MM-DD)</source>
        <translation>--positive-pay necesita un intervalo de fechas: DESDE..HASTA (AAAA-MM-DD..AAAA-MM-DD)</translation>
    </message>
    <message>
        <source>Try &apos;brivelo --help&apos; for more.</source>
        <translation>Pruebe «brivelo --help» para más información.</translation>
    </message>
    <message>
        <source>the spooler cannot tell whether row %1 printed: it is not printed again; look at what the printer gave (brivelo --register lists it as unknown to the spooler).</source>
        <translation>la cola de impresión no sabe si la fila %1 se imprimió: no se vuelve a imprimir; mire lo que sacó la impresora (brivelo --register la muestra como «unknown to the spooler»).</translation>
    </message>
    <message>
        <source>the spooler cannot tell whether rows %1 printed: they are not printed again; look at what the printer gave (brivelo --register lists them as unknown to the spooler).</source>
        <translation>la cola de impresión no sabe si las filas %1 se imprimieron: no se vuelven a imprimir; mire lo que sacó la impresora (brivelo --register las muestra como «unknown to the spooler»).</translation>
    </message>
</context>
<context>
    <name>cups</name>
    <message>
        <source>no answer within %1 seconds</source>
        <translation>sin respuesta en %1 segundos</translation>
    </message>
    <message>
        <source>the print spooler at %1 answered with an error (%2)</source>
        <translation>el servidor de impresión %1 respondió con un error (%2)</translation>
    </message>
    <message>
        <source>The print spooler at %1 asks for a user name and password, and none was given</source>
        <translation>El servidor de impresión %1 pide un usuario y una contraseña, y no se dio ninguno</translation>
    </message>
    <message>
        <source>The print spooler at %1 refused the user name and password</source>
        <translation>El servidor de impresión %1 rechazó el usuario y la contraseña</translation>
    </message>
    <message>
        <source>The print spooler at %1 asks for a user name and password for the printer &quot;%2&quot;, and none was given</source>
        <translation>El servidor de impresión %1 pide un usuario y una contraseña para la impresora «%2», y no se dio ninguno</translation>
    </message>
    <message>
        <source>The print spooler at %1 refused the user name and password for the printer &quot;%2&quot;</source>
        <translation>El servidor de impresión %1 rechazó el usuario y la contraseña para la impresora «%2»</translation>
    </message>
    <message>
        <source>the print spooler at %1 does not answer (%2)</source>
        <translation>el servidor de impresión %1 no responde (%2)</translation>
    </message>
    <message>
        <source>%1. Printing needs a running CUPS scheduler (Debian package &quot;cups&quot;)</source>
        <translation>%1. Para imprimir hace falta un planificador CUPS en marcha (paquete de Debian «cups»)</translation>
    </message>
    <message>
        <source>the connection broke off</source>
        <translation>la conexión se cortó</translation>
    </message>
    <message>
        <source>&quot;lpstat -p&quot; lists the printers</source>
        <translation>«lpstat -p» enumera las impresoras</translation>
    </message>
    <message>
        <source>The default printer &quot;%1&quot; named by the environment variable %2 is not a printer of the print spooler at %3: set %2 to an existing one or unset it (%4)</source>
        <translation>La impresora predeterminada «%1» que nombra la variable de entorno %2 no es una impresora del servidor de impresión %3: asigne a %2 una existente o elimínela (%4)</translation>
    </message>
    <message>
        <source>Choose a default printer with &quot;lpoptions -d NAME&quot; (for yourself) or &quot;lpadmin -d NAME&quot; (for everyone); %1</source>
        <translation>Elija una impresora predeterminada con «lpoptions -d NAME» (para usted) o «lpadmin -d NAME» (para todos); %1</translation>
    </message>
    <message>
        <source>There is no default printer currently selected.

%1</source>
        <translation>No hay ninguna impresora predeterminada seleccionada.

%1</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is not a printer of the print spooler at %2: %3</source>
        <translation>La impresora «%1» no es una impresora del servidor de impresión %2: %3</translation>
    </message>
    <message>
        <source>%1=%2 is not a choice of %3: %4</source>
        <translation>%1=%2 no es una opción de %3: %4</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; did not accept the job: %2</source>
        <translation>La impresora «%1» no aceptó el trabajo: %2</translation>
    </message>
    <message>
        <source>the print spooler at %1 gave no answer</source>
        <translation>el servidor de impresión %1 no respondió</translation>
    </message>
    <message>
        <source>the job was canceled</source>
        <translation>el trabajo se canceló</translation>
    </message>
    <message>
        <source>the job was aborted</source>
        <translation>el trabajo se abortó</translation>
    </message>
    <message>
        <source>no reason given</source>
        <translation>sin motivo indicado</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; stopped job %2: %3</source>
        <translation>La impresora «%1» detuvo el trabajo %2: %3</translation>
    </message>
    <message>
        <source>The %1 waits in the queue of &quot;%2&quot;, which is paused: %3. It prints when the printer is resumed (&quot;cupsenable %2&quot;).</source>
        <translation>El documento (%1) espera en la cola de «%2», que está en pausa: %3. Se imprimirá cuando se reanude la impresora («cupsenable %2»).</translation>
    </message>
    <message>
        <source>The print spooler at %1 did not list its jobs: %2</source>
        <translation>El servidor de impresión %1 no enumeró sus trabajos: %2</translation>
    </message>
</context>
<context>
    <name>desktop</name>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
    <message>
        <source>DISPLAY is not set</source>
        <translation>DISPLAY no está definida</translation>
    </message>
    <message>
        <source>cannot connect to the X display %1</source>
        <translation>no se puede conectar con la pantalla X %1</translation>
    </message>
    <message>
        <source>WAYLAND_DISPLAY is not set</source>
        <translation>WAYLAND_DISPLAY no está definida</translation>
    </message>
    <message>
        <source>cannot connect to the Wayland display %1</source>
        <translation>no se puede conectar con la pantalla Wayland %1</translation>
    </message>
    <message>
        <source>DISPLAY and WAYLAND_DISPLAY are not set</source>
        <translation>DISPLAY y WAYLAND_DISPLAY no están definidas</translation>
    </message>
    <message>
        <source>brivelo: no display to open the window on (%1)</source>
        <translation>brivelo: no hay pantalla en la que abrir la ventana (%1)</translation>
    </message>
</context>
<context>
    <name>ledger</name>
    <message>
        <source>The register %1 cannot be used: %2</source>
        <translation>El registro %1 no se puede usar: %2</translation>
    </message>
    <message>
        <source>another process</source>
        <translation>otro proceso</translation>
    </message>
    <message>
        <source>process %1</source>
        <translation>el proceso %1</translation>
    </message>
    <message>
        <source>process %1 (%2)</source>
        <translation>el proceso %1 (%2)</translation>
    </message>
    <message>
        <source>it is in use by %1; waited %2 seconds</source>
        <translation>lo está usando %1; se esperó %2 segundos</translation>
    </message>
    <message>
        <source>its folder cannot be made</source>
        <translation>su carpeta no se puede crear</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>Qt&apos;s SQLite driver is missing (Debian package &quot;libqt6sql6-sqlite&quot;)</source>
        <translation>falta el controlador SQLite de Qt (paquete de Debian «libqt6sql6-sqlite»)</translation>
    </message>
    <message>
        <source>it cannot be put in WAL mode</source>
        <translation>no se puede poner en modo WAL</translation>
    </message>
    <message>
        <source>it was written by a later version of Brivelo (schema %1)</source>
        <translation>lo escribió una versión más reciente de Brivelo (esquema %1)</translation>
    </message>
    <message>
        <source>check number %1 is already in it</source>
        <translation>el cheque número %1 ya está en él</translation>
    </message>
    <message>
        <source>There is no check %1 in the register %2</source>
        <translation>No hay ningún cheque %1 en el registro %2</translation>
    </message>
    <message>
        <source>Check %1 is already void (%2)</source>
        <translation>El cheque %1 ya está anulado (%2)</translation>
    </message>
</context>
<context>
    <name>printing</name>
    <message>
        <source>Cannot lay out a page for the printer &quot;%1&quot;</source>
        <translation>No se puede componer una página para la impresora «%1»</translation>
    </message>
    <message>
        <source>it has no slot</source>
        <translation>no tiene ningún espacio</translation>
    </message>
    <message>
        <source>its paper has no size</source>
        <translation>su papel no tiene tamaño</translation>
    </message>
    <message>
        <source>its document has no size</source>
        <translation>su documento no tiene tamaño</translation>
    </message>
    <message>
        <source>slot %1 leaves the %2 x %3 mm page</source>
        <translation>el espacio %1 se sale de la página de %2 x %3 mm</translation>
    </message>
    <message>
        <source>slots %1 and %2 overlap</source>
        <translation>los espacios %1 y %2 se superponen</translation>
    </message>
    <message>
        <source>%1:%2: %3</source>
        <translation>%1:%2: %3</translation>
    </message>
    <message>
        <source>invalid UTF-8</source>
        <translation>UTF-8 no válido</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a [section] nor a key=value line</source>
        <translation>«%1» no es ni una línea [sección] ni una línea clave=valor</translation>
    </message>
    <message>
        <source>unknown section [%1]; known: [Check], [Envelope]</source>
        <translation>sección [%1] desconocida; conocidas: [Check], [Envelope]</translation>
    </message>
    <message>
        <source>key %1 comes before any section</source>
        <translation>la clave %1 está antes de toda sección</translation>
    </message>
    <message>
        <source>unknown key %1 in [%2]</source>
        <translation>clave %1 desconocida en [%2]</translation>
    </message>
    <message>
        <source>the value of %1 is not valid UTF-8</source>
        <translation>el valor de %1 no es UTF-8 válido</translation>
    </message>
    <message>
        <source>%1 is given twice in [%2]</source>
        <translation>%1 aparece dos veces en [%2]</translation>
    </message>
    <message>
        <source>Orientation is &quot;%1&quot;; it must be vertical or horizontal</source>
        <translation>Orientation es «%1»; debe ser vertical u horizontal</translation>
    </message>
    <message>
        <source>%1: cannot be read: %2</source>
        <translation>%1: no se puede leer: %2</translation>
    </message>
    <message>
        <source>%1: the file is larger than 64 MiB</source>
        <translation>%1: el archivo supera los 64 MiB</translation>
    </message>
    <message>
        <source>%1: nothing to print: no [Check] or [Envelope] section</source>
        <translation>%1: nada que imprimir: no hay sección [Check] ni [Envelope]</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>la entrada estándar</translation>
    </message>
    <message>
        <source>comma</source>
        <translation>coma</translation>
    </message>
    <message>
        <source>semicolon</source>
        <translation>punto y coma</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>tabulador</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>fila %1</translation>
    </message>
    <message>
        <source>row %1 (line %2)</source>
        <translation>fila %1 (línea %2)</translation>
    </message>
    <message>
        <source>%1: %2: %3</source>
        <translation>%1: %2: %3</translation>
    </message>
    <message>
        <source>%1: %2, %3: %4</source>
        <translation>%1: %2, %3: %4</translation>
    </message>
    <message>
        <source>the quote opened here is never closed</source>
        <translation>las comillas abiertas aquí nunca se cierran</translation>
    </message>
    <message>
        <source>text follows a closing quote; a quote inside a quoted field is written twice</source>
        <translation>hay texto tras unas comillas de cierre; unas comillas dentro de un campo entre comillas se escriben dos veces</translation>
    </message>
    <message>
        <source>%1 (--csv-separator %2)</source>
        <translation>%1 (--csv-separator %2)</translation>
    </message>
    <message>
        <source>the header can be read with more than one separator: %1; name the one the table is written with</source>
        <translation>el encabezado se puede leer con más de un separador: %1; indique el que usa la tabla</translation>
    </message>
    <message>
        <source> or </source>
        <comment>between two separators</comment>
        <translation> o </translation>
    </message>
    <message>
        <source>%1: the table is empty; its first row names the columns</source>
        <translation>%1: la tabla está vacía; su primera fila nombra las columnas</translation>
    </message>
    <message>
        <source>the row has %1 fields, the header names %2 columns</source>
        <translation>la fila tiene %1 campos, el encabezado nombra %2 columnas</translation>
    </message>
    <message>
        <source>the text is %1 characters long; a document carries at most %2: shorten it</source>
        <translation>el texto tiene %1 caracteres; un documento lleva como máximo %2: acórtelo</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no check number; it must be a whole number above 0</source>
        <translation>«%1» no es un número de cheque; debe ser un número entero mayor que 0</translation>
    </message>
    <message>
        <source>the column %1 is there twice</source>
        <translation>la columna %1 aparece dos veces</translation>
    </message>
    <message>
        <source>unknown column &quot;%1&quot;; known: %2; to skip it: --ignore-column &quot;%1&quot;</source>
        <translation>columna «%1» desconocida; conocidas: %2; para omitirla: --ignore-column &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1; if the table is written with a %2 between its columns: --csv-separator %3</source>
        <translation>%1; si la tabla está escrita con un separador %2 entre sus columnas: --csv-separator %3</translation>
    </message>
    <message>
        <source>the cell holds a line break, and %1 prints on one line: put its text on one line</source>
        <translation>la celda contiene un salto de línea, y %1 se imprime en una línea: ponga su texto en una línea</translation>
    </message>
    <message>
        <source>the cell holds %1 lines, and from %2 the envelope has only %3 address lines: put at most %3 lines in it</source>
        <translation>la celda contiene %1 líneas, y a partir de %2 el sobre solo tiene %3 líneas de dirección: ponga como máximo %3 líneas</translation>
    </message>
    <message>
        <source>the cell&apos;s line %1 would fill %2, which the row gives itself: put each line in a cell of its own</source>
        <translation>la línea %1 de la celda llenaría %2, que la fila ya da: ponga cada línea en su propia celda</translation>
    </message>
    <message>
        <source>column %1 (%2)</source>
        <translation>columna %1 (%2)</translation>
    </message>
    <message>
        <source>column %1</source>
        <translation>columna %1</translation>
    </message>
    <message>
        <source>a NUL character</source>
        <translation>un carácter NUL</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no orientation; it must be vertical or horizontal</source>
        <translation>«%1» no es una orientación; debe ser vertical u horizontal</translation>
    </message>
    <message>
        <source>%1: nothing to print: no row gives a payee, an amount, a memo or a receiver</source>
        <translation>%1: nada que imprimir: ninguna fila da un beneficiario, un importe, un concepto ni un destinatario</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an amount</source>
        <translation>«%1» no es un importe</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has its thousands separators out of place</source>
        <translation>«%1» tiene los separadores de miles fuera de lugar</translation>
    </message>
    <message>
        <source>there is no spell-out of amounts for the language &quot;%1&quot;</source>
        <translation>no hay importe en letra para el idioma «%1»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is negative</source>
        <translation>«%1» es negativo</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has more than two decimals</source>
        <translation>«%1» tiene más de dos decimales</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large</source>
        <translation>«%1» es demasiado grande</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an amount in %2; it reads as %3 in %4: set [Amount In Words] Language=%4</source>
        <translation>«%1» no es un importe en %2; se lee como %3 en %4: ponga [Amount In Words] Language=%4</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>Impresión en curso</translation>
    </message>
    <message>
        <source>Printer is not currently printing</source>
        <translation>La impresora no está imprimiendo</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Cheque</translation>
    </message>
    <message>
        <source>Envelope</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; leaves the printable area and is printed only in part.</source>
        <translation>%1: «%2» se sale del área imprimible y solo se imprime en parte.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; leaves the check and prints past its edge.</source>
        <translation>%1: «%2» se sale del cheque y se imprime más allá de su borde.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; leaves the envelope and prints past its edge.</source>
        <translation>%1: «%2» se sale del sobre y se imprime más allá de su borde.</translation>
    </message>
    <message>
        <source>Document corner %1 mm further left</source>
        <translation>Esquina del documento %1 mm más a la izquierda</translation>
    </message>
    <message>
        <source>Document corner</source>
        <translation>Esquina del documento</translation>
    </message>
    <message>
        <source>%1 mm further up</source>
        <translation>%1 mm más arriba</translation>
    </message>
    <message>
        <source>true size (a designer pixel is 1/96 inch)</source>
        <translation>tamaño real (un píxel del diseño es 1/96 de pulgada)</translation>
    </message>
    <message>
        <source>printer (a designer pixel is 4 dots across, %1 down)</source>
        <translation>impresora (un píxel del diseño es 4 puntos a lo ancho, %1 a lo alto)</translation>
    </message>
    <message>
        <source>Printer: %1; resolution: %2 x %3 dpi; scale: %4; correction: X %5, Y %6</source>
        <translation>Impresora: %1; resolución: %2 x %3 ppp; escala: %4; corrección: X %5, Y %6</translation>
    </message>
    <message>
        <source>Beyond the printable area, printed only in part: %1</source>
        <translation>Fuera del área imprimible, impreso solo en parte: %1</translation>
    </message>
    <message>
        <source>Beyond the document&apos;s edge: %1</source>
        <translation>Fuera del borde del documento: %1</translation>
    </message>
</context>
<context>
    <name>printing::Layout</name>
    <message>
        <source>Payee</source>
        <translation>Beneficiario</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Amount in words</source>
        <translation>Importe en letra</translation>
    </message>
    <message>
        <source>Amount in digits</source>
        <translation>Importe en cifra</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Concepto</translation>
    </message>
    <message>
        <source>Sender name</source>
        <translation>Nombre del remitente</translation>
    </message>
    <message>
        <source>Sender address line 1</source>
        <translation>Domicilio del remitente, línea 1</translation>
    </message>
    <message>
        <source>Sender address line 2</source>
        <translation>Domicilio del remitente, línea 2</translation>
    </message>
    <message>
        <source>Sender address line 3</source>
        <translation>Domicilio del remitente, línea 3</translation>
    </message>
    <message>
        <source>Receiver name</source>
        <translation>Nombre del destinatario</translation>
    </message>
    <message>
        <source>Receiver address line 1</source>
        <translation>Domicilio del destinatario, línea 1</translation>
    </message>
    <message>
        <source>Receiver address line 2</source>
        <translation>Domicilio del destinatario, línea 2</translation>
    </message>
    <message>
        <source>Receiver address line 3</source>
        <translation>Domicilio del destinatario, línea 3</translation>
    </message>
</context>
<context>
    <name>profile</name>
    <message>
        <source>not a regular file of at most %1 MiB</source>
        <translation>no es un archivo normal de %1 MiB como máximo</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>la carpeta %1 no se puede crear</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>el archivo es de solo lectura</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>No se puede escribir en %1</translation>
    </message>
    <message>
        <source>Unable to write to %1.
%2</source>
        <translation>No se puede escribir en %1.
%2</translation>
    </message>
    <message>
        <source>the link %1 or its folder belongs to another user</source>
        <translation>el enlace %1 o su carpeta pertenece a otro usuario</translation>
    </message>
    <message>
        <source>the link %1 cannot be read</source>
        <translation>el enlace %1 no se puede leer</translation>
    </message>
    <message>
        <source>the links never reach a file</source>
        <translation>los enlaces nunca llegan a un archivo</translation>
    </message>
    <message>
        <source>a link was put at its name meanwhile</source>
        <translation>mientras tanto se puso un enlace con su nombre</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>the profile %1 cannot be used: %2</source>
        <translation>el perfil %1 no se puede usar: %2</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>%1:%2: [%3] %4=%5: a slot is a whole number from 1</source>
        <translation>%1:%2: [%3] %4=%5: un espacio es un número entero desde 1</translation>
    </message>
    <message>
        <source>Unable to write to %1.
The picture&apos;s name &quot;%2&quot; cannot be kept in it: it holds a line break or is longer than %3 characters.</source>
        <translation>No se puede escribir en %1.
El nombre de la imagen «%2» no se puede guardar en él: contiene un salto de línea o supera los %3 caracteres.</translation>
    </message>
    <message>
        <source>unknown key %1 in [%2]; did you mean %3? Known: %4</source>
        <translation>clave %1 desconocida en [%2]; ¿quiso decir %3? Conocidas: %4</translation>
    </message>
    <message>
        <source>unknown key %1 in [%2]. Known: %3</source>
        <translation>clave %1 desconocida en [%2]. Conocidas: %3</translation>
    </message>
    <message>
        <source>%1:%2: %3</source>
        <translation>%1:%2: %3</translation>
    </message>
    <message>
        <source>[%1] Language=%2: %3</source>
        <translation>[%1] Language=%2: %3</translation>
    </message>
</context>
<context>
    <name>stock</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a length in millimetres</source>
        <translation>%1: «%2» no es una longitud en milímetros</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a corner (left,top in millimetres)</source>
        <translation>%1: «%2» no es una esquina (izquierda,arriba en milímetros)</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>no se puede leer: %1</translation>
    </message>
    <message>
        <source>is larger than 64 MiB</source>
        <translation>supera los 64 MiB</translation>
    </message>
    <message>
        <source>unknown section [%1]; a format is [%2]</source>
        <translation>sección [%1] desconocida; un formato es [%2]</translation>
    </message>
    <message>
        <source>not a key of [%1]</source>
        <translation>no es una clave de [%1]</translation>
    </message>
    <message>
        <source>Slot%1 is given twice</source>
        <translation>Slot%1 aparece dos veces</translation>
    </message>
    <message>
        <source>unknown key %1</source>
        <translation>clave %1 desconocida</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 aparece dos veces</translation>
    </message>
    <message>
        <source>has no [%1] section</source>
        <translation>no tiene sección [%1]</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>falta %1</translation>
    </message>
    <message>
        <source>Slot%1 comes without Slot%2</source>
        <translation>Slot%1 está sin Slot%2</translation>
    </message>
    <message>
        <source>there is no stock format &quot;%1&quot; (brivelo --stock-formats lists them)</source>
        <translation>no hay ningún formato de papel «%1» (brivelo --stock-formats los enumera)</translation>
    </message>
    <message>
        <source>%1:%2: [Stock] %3=%4: %5</source>
        <translation>%1:%2: [Stock] %3=%4: %5</translation>
    </message>
    <message>
        <source>it is a format of envelopes</source>
        <translation>es un formato de sobres</translation>
    </message>
    <message>
        <source>it is a format of checks</source>
        <translation>es un formato de cheques</translation>
    </message>
    <message>
        <source>the format %1 has %2 slot(s)</source>
        <translation>el formato %1 tiene %2 espacio(s)</translation>
    </message>
    <message>
        <source>without a format the sheet has one slot</source>
        <translation>sin formato, la hoja tiene un espacio</translation>
    </message>
</context>
</TS>
